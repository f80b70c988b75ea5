// CSV statements: looked at and read with the columns the header suggests;
// either a message and no lines, or lines an account can hold.
#include "statements/csvreader.h"
#include "tests/fuzz/statementcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CsvLayout layout;
  if (!InspectCsv(bytes, layout).empty()) return 0;
  Statement statement;
  std::string message = ReadCsv(bytes, layout.guess, statement);
  fuzz::RequireSoundStatement(message, statement);
  return 0;
}
