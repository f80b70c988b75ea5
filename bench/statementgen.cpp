/*
 * Builds OFX text line by line, each line either copied from a random entry of the account or made
 * up on the spot. Both sorts pass through one Entry, so they are formatted by the same code below.
 * The random numbers come only from the seed, so the same entries, count and seed give the same
 * statement.
 */
#include "bench/statementgen.h"

#include <random>

namespace {

const char* Kind(int32_t type) {
  switch (type) {
    case kCheck: return "CHECK";
    case kAtmWithdrawal: return "ATM";
    case kAutomaticWithdrawal: return "DIRECTDEBIT";
    case kDebitCard: return "POS";
    case kDeposit: return "DEP";
    case kInterest: return "INT";
    case kOtherIncrease: return "CREDIT";
    default: return "DEBIT";
  }
}

}  // namespace

std::string GeneratedStatement(const DLL<Entry>& entries, int32_t lineCount, uint32_t seed) {
  std::mt19937 random(seed);
  std::string ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n<BANKTRANLIST>\r\n";
  for (int32_t i = 0; i < lineCount; ++i) {
    // The count test comes first, so an empty account never reaches the remainder by zero.
    // Positions run from 1 to count.
    Entry entry = entries.count > 0 && random() % 2 == 0
                      ? entries.Get(1 + static_cast<int32_t>(random() % static_cast<uint32_t>(entries.count)))
                      : EmptyEntry();
    if (entry.type == 0) {
      entry.type = kCheck + static_cast<int32_t>(random() % 8);
      SetField(entry.checkNumber, std::to_string(900000 + i));
      SetField(entry.month, std::to_string(1 + random() % 12));
      // Stopping at 28 keeps the day valid in every month.
      SetField(entry.day, std::to_string(1 + random() % 28));
      SetField(entry.year, "2021");
      SetField(entry.comment, "New payee " + std::to_string(i));
      SetField(entry.amount, std::to_string(1 + random() % 20000));
    }
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", ReadNumber(entry.year), ReadNumber(entry.month),
                  ReadNumber(entry.day));
    // The amount carries no sign of its own here; the minus comes from the entry's type.
    ofx += "<STMTTRN>\r\n<TRNTYPE>" + std::string(Kind(entry.type)) + "\r\n<DTPOSTED>" + date + "\r\n<TRNAMT>" +
           (IsDebit(entry.type) ? "-" : "") + FormatAmount(entry.amount) + "\r\n<FITID>" + std::to_string(i) + "\r\n";
    if (entry.type == kCheck) ofx += "<CHECKNUM>" + std::string(entry.checkNumber) + "\r\n";
    ofx += "<NAME>" + std::string(entry.comment) + "\r\n</STMTTRN>\r\n";
  }
  return ofx + "</BANKTRANLIST>\r\n</OFX>\r\n";
}
