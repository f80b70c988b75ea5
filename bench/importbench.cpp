/*
 * Times the import of a statement into an account, and the matcher alone on two hard cases where
 * many entries share one amount. MeasureImport generates an account, derives a statement from it,
 * and times reading, matching and preview one after the other. The other two build entries and
 * statement lines side by side in memory and leave the timing and printing to PrintMatched.
 */
#include "bench/importbench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "bench/accountgen.h"
#include "bench/statementgen.h"
#include "model/accountfile.h"
#include "model/sortlib.h"
#include "statements/importpreview.h"
#include "statements/matcher.h"
#include "statements/statementreader.h"
#include "tests/statements/ownstatement.h"

namespace {

double CpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lets the account be read with nobody at the keyboard: messages are dropped, questions are
// answered yes, and no password is offered.
class SilentUi : public AccountFileUi {
 public:
  void ShowMessage(const char*, const char*) override {}
  int AskPasswordForOpen(const std::function<bool(const std::string&)>&, std::string&) override { return 0; }
  bool AskYesNo(const std::string&) override { return true; }
};

}  // namespace

void MeasureImport(int32_t lines, int32_t entries) {
  std::string path = "/tmp/tallory-bench-import-" + std::to_string(getpid()) + ".tly";
  AccountWindow account;
  SilentUi ui;
  // The order matters: the file must have been written before it can be read back.
  if (WriteGeneratedAccount(path, entries, 1998) == 0 ||
      !ReadAccountFile(ui, path, account.entries, account.startingBalance, account.password,
                       account.passwordProtected)) {
    std::fprintf(stderr, "cannot make the account %s\n", path.c_str());
    return;
  }
  unlink(path.c_str());
  // Sorting and generating the statement come before the first clock reading, so neither counts
  // towards the import.
  SortEntries(account.entries, kSortByDate);
  std::string bytes = GeneratedStatement(account.entries, lines, 2020);

  double start = CpuSeconds();
  Statement statement;
  StatementReading reading = ReadStatement(bytes, {}, statement);
  double read = CpuSeconds();
  std::vector<LineMatch> matches = MatchStatement(account.entries, statement.lines);
  double matched = CpuSeconds();
  // The preview: its totals and the texts of one screenful of lines.
  ImportPreview preview(statement, std::move(matches));
  std::string shown = preview.TotalsText();
  for (int line = 0; line < 40 && line < preview.LineCount(); ++line) shown += preview.LineText(line);
  double previewed = CpuSeconds();
  std::printf("statement import: %d lines (%.1f MiB OFX) into %d entries | read %8.4f s | match %8.4f s |"
              " preview %8.4f s | total %8.4f s (CPU) | %s%s\n",
              static_cast<int>(statement.lines.size()), bytes.size() / 1048576.0, account.entries.count, read - start,
              matched - read, previewed - matched, previewed - start, preview.TotalsText().c_str(),
              reading.message.empty() ? "" : (" | " + reading.message).c_str());
  std::fflush(stdout);
}

namespace {

// The peak memory is that of the whole process so far, not of the matching alone, so a case has a
// figure of its own only when run in a separate process. On Linux ru_maxrss is in KiB, hence the
// division by 1024 for MiB.
void PrintMatched(const char* what, int32_t count, const DLL<Entry>& entries, const std::vector<StatementLine>& lines) {
  double start = CpuSeconds();
  std::vector<LineMatch> matches = MatchStatement(entries, lines);
  double matched = CpuSeconds();
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %d lines into %d entries of one amount | match %8.4f s (CPU) | peak memory %.1f MiB | %s\n", what,
              count, entries.count, matched - start, usage.ru_maxrss / 1024.0,
              TotalsText(TotalsOf(lines, matches, {})).c_str());
  std::fflush(stdout);
}

}  // namespace

// Day and delay both come from `i`, and the pair repeats every 28 entries: number 17 falls on day
// 4 with a delay of 1, and so does number 45. With 4,000 fares there are just 28 different pairs,
// each held by about 143 entries, so date and amount cannot tell those apart.
void MeasureIdenticalFares(int32_t count) {
  // The fares of a busy fortnight, each posted 0 to 3 days later.
  DLL<Entry> entries;
  std::vector<StatementLine> lines;
  for (int32_t i = 0; i < count; ++i) {
    Entry fare = EmptyEntry();
    fare.type = kDebitCard;
    SetField(fare.checkNumber, "none");
    SetField(fare.month, "3");
    SetField(fare.day, std::to_string(1 + i % 14));
    SetField(fare.year, "2021");
    SetField(fare.comment, "Transit fare");
    SetField(fare.amount, "275");
    // Inserting after the last position appends, which keeps entry i + 1 of the list beside
    // element i of `lines`.
    entries.InsertAfter(entries.count, fare);
    lines.push_back({ownstatement::Posted(fare, i % 4), 0});
  }
  PrintMatched("identical fares", count, entries, lines);
}

void MeasureMisnumberedChecks(int32_t count) {
  // Checks of one amount over four weeks, posted 0 to 3 days later, that the
  // register holds under other numbers (every other one with none).
  DLL<Entry> entries;
  std::vector<StatementLine> lines;
  for (int32_t i = 0; i < count; ++i) {
    Entry check = EmptyEntry();
    check.type = kCheck;
    SetField(check.month, "3");
    SetField(check.day, std::to_string(1 + i % 28));
    SetField(check.year, "2021");
    SetField(check.amount, "5000");
    SetField(check.checkNumber, std::to_string(1000 + i));
    Entry kept = check;
    // Register numbers start above the highest one on the statement, so no pair can agree by
    // number. With a count of 4,000 the statement carries 1000 to 4999, while the register's even
    // entries carry 5000 and up.
    SetField(kept.checkNumber, i % 2 == 0 ? std::to_string(1000 + count + i) : std::string());
    entries.InsertAfter(entries.count, kept);
    // The line is made from `check`, with the statement's number, and not from `kept`.
    lines.push_back({ownstatement::Posted(check, i % 4), 0});
  }
  PrintMatched("misnumbered checks", count, entries, lines);
}
