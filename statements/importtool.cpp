// tallory_import ACCOUNT.tly STATEMENT [--account ACCTID] [--dates mdy|dmy]
// [--positive spent|received] [--write OUT.tly]: reads a statement as Import
// Statement does, prints each line's outcome and the entry, and with --write
// saves the account with every line imported. Each option answers a question
// the dialog asks: --account chooses one of the statements of an OFX file
// that holds several, --dates the order of a QIF file's dates that read both
// ways, --positive what a CSV file's positive amounts are where it does not say.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/accountfile.h"
#include "model/sortlib.h"
#include "statements/importapply.h"
#include "statements/matcher.h"
#include "statements/statementreader.h"

namespace {

// Answers the account reader's questions on stderr without waiting for input, so stdout carries
// the results alone.
class ConsoleUi : public AccountFileUi {
 public:
  void ShowMessage(const char* text, const char* caption) override { std::fprintf(stderr, "%s: %s\n", caption, text); }
  // Answers 0 without trying a password through the callback.
  int AskPasswordForOpen(const std::function<bool(const std::string&)>&, std::string&) override {
    std::fprintf(stderr, "A password-protected account cannot be opened here.\n");
    return 0;
  }
  // Every line of the account is kept.
  bool AskYesNo(const std::string& text) override {
    std::fprintf(stderr, "%s\nYes.\n", text.c_str());
    return true;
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

// Exit code 2 means a bad command line; main answers 1 when reading or writing fails.
int Usage() {
  std::fprintf(stderr,
               "usage: tallory_import ACCOUNT.tly STATEMENT [--account ACCTID] [--dates mdy|dmy] "
               "[--positive spent|received] [--write OUT.tly]\n");
  return 2;
}

// Gives the whole ACCTID beside the label, because the label shows at most its last four
// characters while --account is compared with all of it.
std::string SeveralAccounts(const std::vector<OfxAccount>& accounts) {
  std::string text = "This file holds the statements of " + std::to_string(accounts.size()) + " accounts:";
  for (const OfxAccount& account : accounts) text += "\n  " + AccountLabel(account) + " (ACCTID " + account.id + ")";
  return text + "\nChoose one with --account ACCTID.";
}

}  // namespace

int main(int argc, char** argv) {
  // Options come as name and value after the program name and the two files, so a good argc is
  // odd: 3 without options, 5 with one. An even count means a name without its value.
  if (argc < 3 || argc % 2 == 0) return Usage();
  StatementChoices choices;
  const char* output = nullptr;
  // A value outside an option's fixed words falls through to Usage just as an unknown option does.
  // When an option is given twice, the last one counts.
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--write") == 0) output = argv[i + 1];
    else if (std::strcmp(argv[i], "--account") == 0) choices.account = argv[i + 1];
    else if (std::strcmp(argv[i], "--dates") == 0 && std::strcmp(argv[i + 1], "mdy") == 0)
      choices.dateOrder = DateOrder::kMonthDayYear;
    else if (std::strcmp(argv[i], "--dates") == 0 && std::strcmp(argv[i + 1], "dmy") == 0)
      choices.dateOrder = DateOrder::kDayMonthYear;
    else if (std::strcmp(argv[i], "--positive") == 0 && std::strcmp(argv[i + 1], "spent") == 0)
      choices.positive = PositiveAmounts::kSpent;
    else if (std::strcmp(argv[i], "--positive") == 0 && std::strcmp(argv[i + 1], "received") == 0)
      choices.positive = PositiveAmounts::kReceived;
    else return Usage();
  }
  AccountWindow account;
  ConsoleUi ui;
  if (!ReadAccountFile(ui, argv[1], account.entries, account.startingBalance, account.password,
                       account.passwordProtected))
    return 1;
  // Sort before matching: a match holds the entry's position in this list, and sorting afterwards
  // would leave it pointing at another entry. sortMode is set along with it, since ApplyImport
  // places new entries in the account's order.
  SortEntries(account.entries, kSortByDate);
  account.sortMode = kSortByDate;
  std::string bytes;
  std::string message = LoadStatementFile(argv[2], bytes);
  Statement statement;
  StatementReading reading;
  if (message.empty()) {
    reading = ReadStatement(bytes, choices, statement);
    // The first question that is open wins, and reading.message is used only when there is none.
    // An empty result means the statement was read.
    message = reading.needsMapping       ? "The columns or the date order of this CSV file cannot be told for certain."
              : !reading.accounts.empty() ? SeveralAccounts(reading.accounts)
              : reading.needsDateOrder    ? "The dates of this QIF file read as month/day/year or as day/month/year: "
                                            "choose with --dates mdy or --dates dmy."
              : reading.needsSign         ? "In this file, are the positive amounts money spent or money received? "
                                            "Answer with --positive spent or --positive received."
                                          : reading.message;
  }
  // Leaves before anything is matched or written, with the message on stderr.
  if (!message.empty()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  std::vector<LineMatch> matches = MatchStatement(account.entries, statement.lines);
  for (size_t i = 0; i < matches.size(); ++i) {
    // A new line has no paired entry and its match holds a blank one, so the statement's own line
    // is shown instead; otherwise the register's entry is.
    const Entry& shown = matches[i].outcome == LineOutcome::kNew ? statement.lines[i].entry : matches[i].entry;
    std::printf("line %d  %s  %s\n", statement.lines[i].lineNumber, OutcomeWord(matches[i].outcome),
                LineText(shown).c_str());
  }
  // The empty braces stand for an empty taken list, which takes all lines, here and in ApplyImport
  // below.
  std::printf("%s\n", TotalsText(TotalsOf(statement.lines, matches, {})).c_str());
  if (output != nullptr) {
    // Without --write the account is not touched and the run is a dry one. The entries change in
    // memory here, then go to the output path with the password fields as they were read.
    ApplyImport(account, statement.lines, matches, {}, nullptr);
    if (!WriteAccountFile(output, account.entries, account.startingBalance, account.password,
                          account.passwordProtected)) {
      std::fprintf(stderr, "Could not write file %s\n", output);
      return 1;
    }
  }
  return 0;
}
