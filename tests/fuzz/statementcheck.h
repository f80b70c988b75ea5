// Shared by the statement targets: what every statement line must be, and
// that a refused file leaves no lines behind.
#pragma once

#include "statements/statement.h"
#include "tests/fuzz/fuzzsupport.h"

namespace fuzz {

inline void RequireSoundStatement(const std::string& message, const Statement& statement) {
  if (!message.empty())
    Require(statement.lines.empty() && statement.leftOut.empty() && !statement.hasLedgerBalance, "lines after a refusal");
  for (const StatementLine& line : statement.lines) {
    const Entry& entry = line.entry;
    for (const char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.comment, entry.amount})
      Require(CleanedField(field, field == entry.comment) == field, "field fits a line");
    Require(DateExists(ReadNumber(entry.year), ReadNumber(entry.month), ReadNumber(entry.day)), "date exists");
    Require(ReadNumber(entry.amount) >= 0 && std::to_string(ReadNumber(entry.amount)) == entry.amount, "amount");
    Require(IsDebit(entry.type) || IsCredit(entry.type) || entry.type == kUnknownType, "type");
    Require(std::strlen(entry.comment) <= 30, "comment length");
    Require(line.lineNumber >= 1, "line number");
  }
}

}  // namespace fuzz
