// Writes the account seeds with the program's own writer: in the fuzzing
// build a protected file takes the lowest work factor, so that the fuzzer gets
// past the key check. The protected target also gets the plain lines of the
// same accounts, which it seals itself. Usage: make_fuzz_seeds CORPUS_FOLDER
#include <fstream>
#include <string>

#include "model/accountfile.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/model/testsupport.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string corpus = std::string(argv[1]) + "/";
  DLL<Entry> none, some;
  const Entry entries[] = {
      MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "2500"),
      MakeEntry(1, kCheck, "1234", "3", "7", "1998", "Grocery Store", "4512"),
      MakeEntry(0, kOtherDebit, "", "1", "2", "2001", "", "7"),
      MakeEntry(1, kDebitCard, "", "12", "31", "1999", "A comment of thirty characters", "2147483647"),
      MakeEntry(0, kUnknownType, "999999999", "2", "29", "2000", "Unknown type", "0"),
  };
  for (const Entry& entry : entries) some.InsertAfter(some.count, entry);
  // What the first runs found: control characters inside fields, which a
  // plain save turned into broken lines.
  DLL<Entry> broken;
  broken.InsertAfter(0, MakeEntry(1, kCheck, "1\r2", "3", "7", "1998", "\n\n", "100"));
  broken.InsertAfter(1, MakeEntry(0, kDeposit, "n\x04", "1\t", "2", "1999", "Pay\rroll", "2\n00"));
  int written = 0;
  for (const char* folder : {"account_plain/", "account_protected/"}) {
    int32_t protectedFile = folder[8] == 'p' && folder[9] == 'r' ? 1 : 0;
    written += WriteAccountFile(corpus + folder + "empty.tly", none, 0, fuzz::kPassword, protectedFile);
    written += WriteAccountFile(corpus + folder + "entries.tly", some, -2500, fuzz::kPassword, protectedFile);
    written += WriteAccountFile(corpus + folder + "control-characters.tly", broken, 0, fuzz::kPassword, protectedFile);
  }
  // Lines that the protected target seals before reading.
  auto writeLines = [&](const std::string& name, int32_t startingBalance, const DLL<Entry>& list) {
    std::string lines = std::to_string(startingBalance) + "\n";
    for (int32_t i = 1; i <= list.count; ++i) lines += FormatEntryLine(list.Get(i)) + "\n";
    std::ofstream out(corpus + "account_protected/" + name, std::ios::binary);
    out << lines;
    return out.good() ? 1 : 0;
  };
  written += writeLines("lines-entries.txt", -2500, some);
  written += writeLines("lines-control-characters.txt", 0, broken);
  return written == 8 ? 0 : 1;
}
