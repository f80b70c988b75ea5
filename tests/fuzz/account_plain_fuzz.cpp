// The account file reader on any bytes; what it reads must save and read back,
// and No at an empty line's question keeps exactly the entries before it.
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::PathOf("in.tly");
  fuzz::WriteFileBytes(path, data, size);
  fuzz::Account account;
  if (fuzz::Read(path, account) != 1) return 0;
  fuzz::RequireRoundTrip(account);
  fuzz::FixedPasswordUser no;
  no.yes = false;
  fuzz::Account before;
  fuzz::Require(fuzz::Read(path, before, no) == 1, "read with No");
  fuzz::Require(before.startingBalance == account.startingBalance, "starting balance with No");
  const int32_t dropped = account.entries.count - before.entries.count;
  fuzz::Require(dropped >= 0 && (dropped > 0) == (no.questions > 0), "asked exactly when lines would be left out");
  // The reader puts each line in front, so the lines before the empty one
  // are the last of the list.
  for (int32_t i = 1; i <= before.entries.count; ++i)
    fuzz::Require(fuzz::SameEntry(before.entries.Get(i), account.entries.Get(dropped + i)), "entries before the empty line");
  return 0;
}
