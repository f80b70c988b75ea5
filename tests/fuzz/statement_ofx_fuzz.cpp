// OFX and QFX statements: whatever the bytes, the reader either refuses with
// a message and no lines, or gives lines an account can hold.
#include "statements/ofxreader.h"
#include "tests/fuzz/statementcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Statement statement;
  std::vector<OfxAccount> accounts;
  std::string message = ReadOfx(bytes, std::string(), statement, accounts);
  fuzz::RequireSoundStatement(message, statement);
  fuzz::Require(accounts.empty() || (message.empty() && statement.lines.empty()), "accounts listed and lines read");
  // Each account listed reads alone, but an investment account's, which is refused.
  for (const OfxAccount& account : accounts) {
    std::vector<OfxAccount> none;
    message = ReadOfx(bytes, account.id, statement, none);
    fuzz::Require((message.empty() || account.type == "INVESTMENT") && none.empty(), "a listed account reads");
    fuzz::RequireSoundStatement(message, statement);
  }
  if (statement.hasLedgerBalance)
    fuzz::Require(statement.ledgerBalance >= -INT32_MAX && statement.ledgerBalance <= INT32_MAX, "ledger balance");
  return 0;
}
