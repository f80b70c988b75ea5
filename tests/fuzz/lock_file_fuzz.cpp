// The lock file beside an account, written by any program on any computer:
// what is read must be what FormatLock writes, a refused text changes
// nothing, and whatever it names can be judged and told.
#include "model/accountlock.h"
#include "register/accountlocking.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const LockOwner me{"DESK", "ann", 40, 5000, 0};
  AccountLock lock;
  lock.other = me;
  lock.readable = ParseLock(bytes, lock.other);
  if (!lock.readable) {
    fuzz::Require(FormatLock(lock.other) == FormatLock(me), "changed by a refused text");
  } else {
    fuzz::Require(FormatLock(lock.other) == bytes, "read back");
  }
  LeftLock judged = JudgeLeftLock(lock.readable, lock.other, me, false, 6000);
  fuzz::Require(lock.readable || judged == LeftLock::kAsk, "a damaged lock is asked about");
  std::string told = InUseText("home.tly", lock);
  fuzz::Require(told.rfind("home.tly is open ", 0) == 0, "told");
  return 0;
}
