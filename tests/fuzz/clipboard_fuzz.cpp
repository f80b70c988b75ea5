// The private clipboard block: a block built from what was pasted must paste
// as the same entries, and no field may hold what breaks a file's line.
#include "model/clipboard.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool FitsALine(const Entry& entry) {
  for (const char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.comment, entry.amount})
    if (CleanedField(field, field == entry.comment) != field) return false;
  return ReadsWithinLimits(entry.amount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DLL<Entry> pasted;
  ParsePrivateClipboard(reinterpret_cast<const char*>(data), size, pasted);
  DLL<int> all;
  for (int32_t i = 1; i <= pasted.count; ++i) {
    fuzz::Require(FitsALine(pasted.Get(i)), "pasted field");
    all.InsertAfter(all.count, i);
  }
  std::string block = BuildPrivateClipboard(pasted, all);
  DLL<Entry> again;
  ParsePrivateClipboard(block.data(), block.size(), again);
  fuzz::Require(again.count == pasted.count, "entry count");
  // Each paste puts the entries in front, so the second one is reversed.
  for (int32_t i = 1; i <= pasted.count; ++i)
    fuzz::Require(fuzz::SameEntry(again.Get(pasted.count + 1 - i), pasted.Get(i)), "pasted entry");
  return 0;
}
