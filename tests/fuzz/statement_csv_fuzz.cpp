// CSV statements, in any encoding and with any line ends: looked at and read
// with the columns the header suggests; either a message and no lines, or
// lines an account can hold.
#include <algorithm>

#include "statements/csvreader.h"
#include "statements/statementtext.h"
#include "tests/fuzz/statementcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool encodingUnknown = false;
  std::string text = StatementText(std::string_view(reinterpret_cast<const char*>(data), size), encodingUnknown);
  fuzz::Require(!encodingUnknown || std::none_of(text.begin(), text.end(), [](char c) { return c < 0; }),
                "letters of an unknown encoding kept");
  std::string_view bytes = text;
  CsvLayout layout;
  if (!InspectCsv(bytes, layout).empty()) return 0;
  Statement statement;
  bool signUncertain = false;
  std::string message = ReadCsv(bytes, layout.guess, statement, signUncertain);
  fuzz::RequireSoundStatement(message, statement);
  return 0;
}
