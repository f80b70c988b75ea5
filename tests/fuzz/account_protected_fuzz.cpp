// The protected account file reader, with the fixed password. An input that
// starts with a file's marker is read as it is: the header, the key check and
// the refusals of changed lines. Any other input is taken as the plain lines
// of a file (the starting balance, then the entries), which are sealed first:
// a changed sealed line never opens, so only this way do the fuzzer's changes
// reach the line parser. The seeds are written with the lowest work factor;
// inputs that ask for a slow key derivation are skipped, so that every run
// stays short.
#include <string>
#include <string_view>
#include <vector>

#include "model/protectedlines.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool AsksForSlowKey(std::string_view bytes) {
  const std::string_view scheme = "pbkdf2-sha256:";
  for (size_t at = bytes.find(scheme); at != std::string_view::npos; at = bytes.find(scheme, at + 1)) {
    size_t digits = at + scheme.size(), end = digits;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end - digits > 3 || ReadNumber(bytes.substr(digits, end - digits)) > 64) return true;
  }
  return false;
}

// The file the program would write with these plain lines, under the fixed
// password; its key is made once.
std::string SealedFile(std::string_view plain) {
  static FileKey key;
  static const std::string keyCheck = NewKeyCheckLine(fuzz::kPassword, key);
  std::vector<std::string> lines;
  for (size_t start = 0; start < plain.size();) {
    size_t end = plain.find('\n', start);
    if (end == std::string_view::npos) end = plain.size();
    lines.emplace_back(plain.substr(start, end - start));
    start = end + 1;
  }
  const char lineEnd[] = " \r\r\n";
  std::string file = "talloryp\r\r\n" + keyCheck + lineEnd;
  for (size_t i = 0; i < lines.size(); ++i)
    file += SealLine(key, lines[i], static_cast<uint32_t>(i + 1), static_cast<uint32_t>(lines.size())) + lineEnd;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string path = fuzz::PathOf("in.tly");
  if (bytes.substr(0, 7) == "tallory") {
    if (AsksForSlowKey(bytes)) return 0;
    fuzz::WriteFileBytes(path, data, size);
  } else {
    std::string file = SealedFile(bytes);
    fuzz::WriteFileBytes(path, reinterpret_cast<const uint8_t*>(file.data()), file.size());
  }
  fuzz::Account account;
  if (fuzz::Read(path, account) == 1) fuzz::RequireRoundTrip(account);
  return 0;
}
