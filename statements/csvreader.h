// CSV statements with a header row: comma, semicolon or tab between fields,
// quoted fields, a signed amount column or debit and credit columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statements/statement.h"

// What a positive amount of a single amount column means, where no column
// says which way the money went.
enum class PositiveAmounts { kUnknown, kReceived, kSpent };

// Which column holds what; -1 for none.
struct CsvMapping {
  int date = -1;
  int amount = -1;
  int debit = -1;
  int credit = -1;
  int payee = -1;
  int memo = -1;
  int check = -1;
  int type = -1;
  int cleared = -1;
  DateOrder order = DateOrder::kUnknown;  // for dates such as 10/05/2020
  PositiveAmounts positive = PositiveAmounts::kUnknown;
};

// What a first look at the file tells.
struct CsvLayout {
  char delimiter = ',';
  std::string headerLine;  // as the file has it, the key under which a mapping is remembered
  std::vector<std::string> header;
  CsvMapping guess;
  bool certain = false;        // the columns and the date order could be told for certain
  bool needsDateOrder = false;  // some dates read either way
};

bool LooksLikeCsv(std::string_view bytes);
// Answers "" after filling `layout`, or the message for the user.
std::string InspectCsv(std::string_view bytes, CsvLayout& layout);
// What a mapping still lacks, "" when it is complete.
std::string MappingProblem(const CsvMapping& mapping, size_t columns, bool needsDateOrder);
// A single amount column of three amounts or more, at most one in ten of
// them below 0 (a card's charges), with no column that says the direction and
// no meaning given for a positive amount, leaves the sign uncertain:
// `signUncertain` is set and the amounts read as money received.
std::string ReadCsv(std::string_view bytes, const CsvMapping& mapping, Statement& statement, bool& signUncertain);
