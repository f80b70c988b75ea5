// The account file reader on any bytes; what it reads must save and read back.
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::PathOf("in.tly");
  fuzz::WriteFileBytes(path, data, size);
  fuzz::Account account;
  if (fuzz::Read(path, account) == 1) fuzz::RequireRoundTrip(account);
  return 0;
}
