/*
 * Writes two heading lines, then one line for each entry with fields drawn from a seeded
 * generator. The same seed draws the same numbers, so runs with equal arguments can be compared.
 */
#include "bench/accountgen.h"

#include <cstdio>
#include <random>

#include "model/accountfile.h"

namespace {

const char* const kComments[] = {"Grocery Store", "Rent", "Salary", "Electric Company", "Gas", "Phone",
                                 "Insurance",     "Car Payment", "Restaurant", "Pharmacy", "Books", "none"};

}  // namespace

uint64_t WriteGeneratedAccount(const std::string& path, int32_t entryCount, uint32_t seed) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::mt19937 random(seed);
  uint64_t bytes = 0;
  bytes += std::fprintf(file, "tallory\r\r\n150000\r\r\n");
  int32_t nextCheck = 1001;
  for (int32_t i = 0; i < entryCount; ++i) {
    Entry entry = EmptyEntry();
    // The remainder is 0 to 7, so the type is one of eight consecutive codes starting at kCheck.
    int32_t type = kCheck + static_cast<int32_t>(random() % 8);
    entry.type = type;
    entry.cleared = random() % 4 != 0;
    // The counter moves on for checks only, so their numbers run from 1001 without gaps or
    // repeats.
    SetField(entry.checkNumber, type == kCheck ? std::to_string(nextCheck++) : "none");
    SetField(entry.month, std::to_string(1 + random() % 12));
    // Stopping at 28 keeps the day valid in every month.
    SetField(entry.day, std::to_string(1 + random() % 28));
    SetField(entry.year, std::to_string(1990 + random() % 30));
    SetField(entry.comment, kComments[random() % (sizeof kComments / sizeof kComments[0])]);
    // Credits and debits nearly even out, so that even a million entries'
    // balance, and a purge of half of them, stay within what an account holds.
    SetField(entry.amount, std::to_string(1 + random() % (IsCredit(type) ? 40000 : 20000)));
    std::string line = FormatEntryLine(entry) + " \r\r\n";
    bytes += std::fwrite(line.data(), 1, line.size(), file);
  }
  // Closing flushes what is still buffered, so a failure here means the file may be incomplete.
  return std::fclose(file) == 0 ? bytes : 0;
}
