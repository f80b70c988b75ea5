// The block a second start of the program sends to the running one: what is
// read must be written and read back the same.
#include "shell/handoff.h"
#include "shell/windowspath.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> paths, again;
  if (!ReadHandOff(kHandOffKind, reinterpret_cast<const char*>(data), size, paths)) {
    fuzz::Require(paths.empty(), "paths left after a refused block");
    return 0;
  }
  for (const std::string& path : paths) fuzz::Require(IsPlainAbsolutePath(path), "path");
  std::string block = HandOffBlock(paths);
  fuzz::Require(block.size() == size && std::memcmp(block.data(), data, size) == 0, "block");
  fuzz::Require(ReadHandOff(kHandOffKind, block.data(), block.size(), again) == 1 && again == paths, "read back");
  return 0;
}
