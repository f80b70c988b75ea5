// tallory_import ACCOUNT.tly STATEMENT [--write OUT.tly]: reads a statement
// as Import Statement does, prints each line's outcome and the entry, and
// with --write saves the account with every line imported.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/accountfile.h"
#include "model/sortlib.h"
#include "statements/importapply.h"
#include "statements/matcher.h"
#include "statements/statementreader.h"

namespace {

class ConsoleUi : public AccountFileUi {
 public:
  void ShowMessage(const char* text, const char* caption) override { std::fprintf(stderr, "%s: %s\n", caption, text); }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>&, std::string&) override {
    std::fprintf(stderr, "A password-protected account cannot be opened here.\n");
    return 0;
  }
};

const char* OutcomeWord(LineOutcome outcome) {
  switch (outcome) {
    case LineOutcome::kNew: return "new";
    case LineOutcome::kClears: return "clears";
    case LineOutcome::kPresent: return "present";
  }
  return "";
}

int Usage() {
  std::fprintf(stderr, "usage: tallory_import ACCOUNT.tly STATEMENT [--write OUT.tly]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--write") == 0)) return Usage();
  AccountWindow account;
  ConsoleUi ui;
  if (!ReadAccountFile(ui, argv[1], account.entries, account.startingBalance, account.password,
                       account.passwordProtected))
    return 1;
  SortEntries(account.entries, kSortByDate);
  account.sortMode = kSortByDate;
  std::string bytes;
  std::string message = LoadStatementFile(argv[2], bytes);
  Statement statement;
  StatementReading reading;
  if (message.empty()) {
    reading = ReadStatement(bytes, nullptr, statement);
    message = reading.needsMapping ? "The columns or the date order of this CSV file cannot be told for certain."
                                   : reading.message;
  }
  if (!message.empty()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  std::vector<LineMatch> matches = MatchStatement(account.entries, statement.lines);
  for (size_t i = 0; i < matches.size(); ++i) {
    const Entry& shown = matches[i].outcome == LineOutcome::kNew ? statement.lines[i].entry : matches[i].entry;
    std::printf("line %d  %s  %s\n", statement.lines[i].lineNumber, OutcomeWord(matches[i].outcome),
                LineText(shown).c_str());
  }
  std::printf("%s\n", TotalsText(TotalsOf(statement.lines, matches, {})).c_str());
  if (argc == 5) {
    ApplyImport(account, statement.lines, matches, {}, nullptr);
    if (!WriteAccountFile(argv[4], account.entries, account.startingBalance, account.password,
                          account.passwordProtected)) {
      std::fprintf(stderr, "Could not write file %s\n", argv[4]);
      return 1;
    }
  }
  return 0;
}
