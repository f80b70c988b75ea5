// The protected account file reader, with the fixed password. The seeds are
// written with the lowest work factor; inputs that ask for a slow key
// derivation are skipped, so that every run stays short.
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (AsksForSlowKey(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::string path = fuzz::PathOf("in.tly");
  fuzz::WriteFileBytes(path, data, size);
  fuzz::Account account;
  if (fuzz::Read(path, account) == 1) fuzz::RequireRoundTrip(account);
  return 0;
}
