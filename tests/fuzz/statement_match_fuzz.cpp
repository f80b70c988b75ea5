// Statements made of an account's own entries, each posted 0 to 3 days later:
// every line pairs with an entry of its own, none with one another line has,
// and a second import adds nothing (and, where an account is small enough to
// be paired exactly, clears nothing). Four bytes make an entry; many share one
// amount.
#include <algorithm>

#include "tests/fuzz/fuzzsupport.h"
#include "tests/statements/ownstatement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AccountWindow account;
  std::vector<StatementLine> lines;
  for (size_t i = 0; i + 4 <= size; i += 4) {
    uint8_t kind = data[i], day = data[i + 1], amount = data[i + 2], number = data[i + 3];
    int32_t type = kCheck + kind % 8;
    std::string check = type == kCheck && number % 8 != 0 ? std::to_string(100 + number % 8) : "none";
    Entry entry = EmptyEntry();
    entry.type = type;
    entry.cleared = (kind >> 3) & 1;
    SetField(entry.checkNumber, check);
    SetField(entry.month, std::to_string(1 + (day >> 5) % 12));
    SetField(entry.day, std::to_string(1 + day % 28));
    SetField(entry.year, "2021");
    SetField(entry.comment, "Shop");
    SetField(entry.amount, amount < 128 ? "350" : std::to_string(100 + amount % 4));
    account.entries.InsertAfter(account.entries.count, entry);
    if ((kind >> 4) % 4 != 0) lines.push_back({ownstatement::Posted(entry, number >> 6), 0});
  }
  if (size % 4 == 1) std::reverse(lines.begin(), lines.end());
  // 64 entries: no amount has more than 64 x 64 couples.
  std::string problem = ownstatement::ImportProblem(account, lines, account.entries.count <= 64);
  fuzz::Require(problem.empty(), problem.c_str());
  return 0;
}
