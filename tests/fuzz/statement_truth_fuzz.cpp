// Statements from a known truth: the account's own entries posted 0 to 3
// days later, new checks with numbers the account has not, of amounts it
// holds, and new lines of an amount it has not. Every own line pairs, every
// new numbered check arrives, no line pairs with an entry of another kind.
// Four bytes make an entry (its checks carry numbers) and its lines; many
// share one amount.
#include <algorithm>

#include "tests/fuzz/fuzzsupport.h"
#include "tests/statements/ownstatement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DLL<Entry> entries;
  std::vector<StatementLine> lines;
  std::vector<bool> fresh;
  for (size_t i = 0; i + 4 <= size; i += 4) {
    uint8_t kind = data[i], day = data[i + 1], amount = data[i + 2], number = data[i + 3];
    int32_t type = kCheck + kind % 8;
    Entry entry = EmptyEntry();
    entry.type = type;
    entry.cleared = (kind >> 3) & 1;
    SetField(entry.checkNumber, type == kCheck ? std::to_string(100 + number % 8) : "none");
    SetField(entry.month, std::to_string(1 + (day >> 5) % 12));
    SetField(entry.day, std::to_string(1 + day % 28));
    SetField(entry.year, "2021");
    SetField(entry.comment, "Shop");
    SetField(entry.amount, amount < 128 ? "350" : std::to_string(100 + amount % 4));
    entries.InsertAfter(entries.count, entry);
    Entry posted = ownstatement::Posted(entry, number >> 6);
    if ((kind >> 4) & 1) {
      lines.push_back({posted, 0});
      fresh.push_back(false);
    }
    if ((kind >> 5) & 1) {
      posted.type = kCheck;
      SetField(posted.checkNumber, std::to_string(1000 + entries.count));
      lines.push_back({posted, 0});
      fresh.push_back(true);
    }
    if ((kind >> 6) & 1) {
      SetField(posted.amount, "777");
      posted.type = (kind >> 7) ? kDeposit : kOtherDebit;
      SetField(posted.checkNumber, "none");
      lines.push_back({posted, 0});
      fresh.push_back(true);
    }
  }
  if (size % 4 == 1) {
    std::reverse(lines.begin(), lines.end());
    std::reverse(fresh.begin(), fresh.end());
  }
  std::string problem = ownstatement::TruthProblem(entries, lines, fresh);
  fuzz::Require(problem.empty(), problem.c_str());
  return 0;
}
