/*
 * Loads a statement file and hands its text to the reader for its format. LoadStatementFile
 * fetches the raw bytes; ReadStatement converts them, finds the format and fills the Statement.
 * Failures come back as a message, while a choice only the user can make comes back as a flag in
 * the StatementReading.
 */
#include "statements/statementreader.h"

#include <fstream>

#include "statements/qifreader.h"
#include "statements/statementtext.h"

namespace {

// Far beyond any bank's download; a larger file is not a statement.
constexpr std::streamoff kLargestFile = std::streamoff{64} << 20;

}  // namespace

// The first test that fits decides, so the order matters for text that would pass several.
StatementFormat FormatOfStatement(std::string_view bytes) {
  if (LooksLikeOfx(bytes)) return StatementFormat::kOfx;
  if (LooksLikeQif(bytes)) return StatementFormat::kQif;
  if (LooksLikeCsv(bytes)) return StatementFormat::kCsv;
  return StatementFormat::kNone;
}

StatementReading ReadStatement(std::string_view fileBytes, const StatementChoices& choices, Statement& statement) {
  bool encodingUnknown = false;
  std::string text = StatementText(fileBytes, encodingUnknown);
  std::string_view bytes = text;
  StatementReading reading;
  // Starts empty, so lines of an earlier reading into the same object do not stay.
  statement = Statement();
  reading.format = FormatOfStatement(bytes);
  switch (reading.format) {
    case StatementFormat::kOfx: reading.message = ReadOfx(bytes, choices.account, statement, reading.accounts); break;
    case StatementFormat::kQif:
      reading.message = ReadQif(bytes, choices.dateOrder, statement, reading.needsDateOrder);
      break;
    case StatementFormat::kCsv: {
      reading.message = InspectCsv(bytes, reading.layout);
      if (!reading.message.empty()) break;
      if (choices.columns == nullptr && !reading.layout.certain) {
        reading.needsMapping = true;
        break;
      }
      CsvMapping mapping = choices.columns != nullptr ? *choices.columns : reading.layout.guess;
      // A sign rule in the mapping wins over the one in `choices`.
      if (mapping.positive == PositiveAmounts::kUnknown) mapping.positive = choices.positive;
      reading.message = ReadCsv(bytes, mapping, statement, reading.needsSign);
      // The lines were read without knowing the sign, so they are dropped.
      if (reading.needsSign) statement = Statement();
      break;
    }
    case StatementFormat::kNone:
      reading.message =
          "This file is not a statement that Tallory can read: it is neither OFX, QFX, QIF nor CSV with a header row.";
      break;
  }
  statement.encodingUnknown = encodingUnknown && !statement.lines.empty();
  return reading;
}

std::string LoadStatementFile(const std::string& path, std::string& bytes) {
  // Opened at the end so that tellg gives the size, which is checked before memory is taken.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return "Could not open the file " + path;
  std::streamoff size = in.tellg();
  if (size > kLargestFile) return "The file " + path + " is too large to be a statement.";
  bytes.assign(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(&bytes[0], size)) return "Could not read the file " + path;
  return std::string();
}
