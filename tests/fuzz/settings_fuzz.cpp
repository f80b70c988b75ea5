// "Comments.ini" and its older name "Tallory.cfg": read the older one and
// save; the saved file must read back as what was read.
#include <cstring>
#include <string>

#include "model/settings.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// Keeps together the two things that one load fills and one save writes, so that Same can judge a
// whole round trip.
struct Loaded {
  Settings settings;
  DLL<Comments> comments;
};

void Load(Loaded& loaded) { LoadSettings(fuzz::Folder(), loaded.settings, loaded.comments); }

void Save(const Loaded& loaded) {
  DLL<Comments> comments;  // saving empties the list it is given
  for (int32_t i = 1; i <= loaded.comments.count; ++i) comments.InsertAfter(i - 1, loaded.comments.Get(i));
  fuzz::Require(SaveSettings(fuzz::Folder(), loaded.settings, comments) == 1, "save");
  fuzz::Require(comments.count == 0, "saved comments leave the list");
}

bool Same(const Loaded& a, const Loaded& b) {
  const Settings &x = a.settings, &y = b.settings;
  // The flags and numbers are compared one by one, not as a whole struct, so padding cannot
  // matter. clearedDefault is compared over its full size, including bytes after a terminator.
  if (x.printGrayBackground != y.printGrayBackground || x.printHeadingInformation != y.printHeadingInformation ||
      x.printBlueHeadings != y.printBlueHeadings || x.displayMode != y.displayMode ||
      x.headingColour != y.headingColour || x.backupsKept != y.backupsKept ||
      x.startInComment != y.startInComment ||
      std::memcmp(x.clearedDefault, y.clearedDefault, sizeof x.clearedDefault))
    return false;
  // Must come before the loop: it makes each position of a valid in b as well.
  if (a.comments.count != b.comments.count) return false;
  for (int32_t i = 1; i <= a.comments.count; ++i)
    if (std::strcmp(a.comments.Get(i).text, b.comments.Get(i).text) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The previous run's save left this file in the same folder, where it would stand beside the new
  // input.
  fuzz::Remove("Comments.ini");
  fuzz::WriteFileBytes(fuzz::PathOf("Tallory.cfg"), data, size);
  Loaded first, second;
  // The order matters: the second load has to see what the save wrote, while first still holds
  // what the fuzzed bytes gave.
  Load(first);
  Save(first);
  Load(second);
  fuzz::Require(Same(first, second), "settings and comments");
  return 0;
}
