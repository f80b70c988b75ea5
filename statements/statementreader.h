// A bank's statement file, its format told by its content.
#pragma once

#include <string>
#include <string_view>

#include "statements/csvreader.h"
#include "statements/ofxreader.h"
#include "statements/statement.h"

enum class StatementFormat { kNone, kOfx, kQif, kCsv };
StatementFormat FormatOfStatement(std::string_view bytes);

struct StatementReading {
  StatementFormat format = StatementFormat::kNone;
  std::string message;        // "" when read
  bool needsMapping = false;  // a CSV file whose columns or date order are uncertain
  CsvLayout layout;           // for CSV files
  std::vector<OfxAccount> accounts;  // an OFX file's accounts, when it holds several and none was chosen
  bool needsDateOrder = false;       // a QIF file whose dates read either way
  bool needsSign = false;            // a CSV file whose positive amounts may be money spent
};

// What the user chose where the file alone does not tell.
struct StatementChoices {
  const CsvMapping* columns = nullptr;  // a CSV file's columns
  std::string account;                  // the ACCTID of one of an OFX file's statements
  DateOrder dateOrder = DateOrder::kUnknown;  // a QIF file's
  PositiveAmounts positive = PositiveAmounts::kUnknown;  // a CSV file's, where its columns do not say
};

// Reads a statement. A CSV file is read with the chosen columns when given,
// else with the columns its header names when they are certain; otherwise the
// answer asks for a mapping and `statement` stays empty. An OFX file with
// several statements and no account chosen answers with its accounts; a QIF
// file whose dates read either way, with none chosen, asks for the order; a
// CSV file whose sign is uncertain, with no meaning chosen, asks for it.
StatementReading ReadStatement(std::string_view bytes, const StatementChoices& choices, Statement& statement);

// The file's bytes; answers "" or the message for the user.
std::string LoadStatementFile(const std::string& path, std::string& bytes);
