// "Recent.ini": what is read must be what is written back.
#include "model/settings.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFileBytes(fuzz::PathOf("Recent.ini"), data, size);
  DLL<Recent> first, saved, second;
  LoadRecentFiles(fuzz::Folder(), first);
  // Saving takes the records out of the list it is given, so a copy is saved and first stays whole
  // for the comparison. Positions count from 1, which makes InsertAfter(i - 1, ...) append: the
  // first record goes in after position 0.
  for (int32_t i = 1; i <= first.count; ++i) saved.InsertAfter(i - 1, first.Get(i));
  fuzz::Require(SaveRecentFiles(fuzz::Folder(), saved) == 1, "save");
  fuzz::Require(saved.count == 0, "saved records leave the list");
  LoadRecentFiles(fuzz::Folder(), second);
  fuzz::Require(first.count == second.count, "record count");
  for (int32_t i = 1; i <= first.count; ++i) {
    Recent a = first.Get(i), b = second.Get(i);
    fuzz::Require(!std::strcmp(a.title, b.title) && !std::strcmp(a.path, b.path), "record");
  }
  return 0;
}
