// The entry line parser: whatever it makes of a line, the line it formats
// from that entry must parse to the same entry.
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Entry entry = ParseEntryLine(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::Require(fuzz::SameEntry(ParseEntryLine(FormatEntryLine(entry)), entry), "entry line");
  return 0;
}
