// A bank's statement file, its format told by its content.
#pragma once

#include <string>
#include <string_view>

#include "statements/csvreader.h"
#include "statements/statement.h"

enum class StatementFormat { kNone, kOfx, kQif, kCsv };
StatementFormat FormatOfStatement(std::string_view bytes);

struct StatementReading {
  StatementFormat format = StatementFormat::kNone;
  std::string message;        // "" when read
  bool needsMapping = false;  // a CSV file whose columns or date order are uncertain
  CsvLayout layout;           // for CSV files
};

// Reads a statement. A CSV file is read with `chosen` when given, else with
// the columns its header names when they are certain; otherwise the answer
// asks for a mapping and `statement` stays empty.
StatementReading ReadStatement(std::string_view bytes, const CsvMapping* chosen, Statement& statement);

// The file's bytes; answers "" or the message for the user.
std::string LoadStatementFile(const std::string& path, std::string& bytes);
