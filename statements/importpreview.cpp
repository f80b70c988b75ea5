/*
 * Holds a parsed statement, its matches and one taken flag per line, and turns them into the
 * preview's texts. The constructor brings matches and flags to the number of statement lines, so
 * one line number indexes all three. Numbers past those lines run on into the left-out rows.
 * Totals are worked out from the flags on each call, so they follow Toggle at once.
 */
#include "statements/importpreview.h"

#include "statements/statementtext.h"

// taken_ can read statement_ after the move because the class declares statement_ first.
ImportPreview::ImportPreview(Statement statement, std::vector<LineMatch> matches)
    : statement_(std::move(statement)), matches_(std::move(matches)), taken_(statement_.lines.size(), true) {
  // A line without a match gets the default one, which says kNew.
  matches_.resize(statement_.lines.size());
}

void ImportPreview::Toggle(int line) {
  if (!IsTransaction(line)) return;
  taken_[static_cast<size_t>(line)] = !taken_[static_cast<size_t>(line)];
}

std::string ImportPreview::LineText(int line) const {
  if (!IsTransaction(line)) return statement_.leftOut[static_cast<size_t>(line) - statement_.lines.size()].text;
  return ::LineText(statement_.lines[static_cast<size_t>(line)].entry);
}

std::string ImportPreview::OutcomeText(int line) const {
  if (!IsTransaction(line)) {
    const LeftOutRow& row = statement_.leftOut[static_cast<size_t>(line) - statement_.lines.size()];
    return "left out: " + row.reason + " (line " + std::to_string(row.lineNumber) + ")";
  }
  if (!Taken(line)) return "left out";
  // Whole: the entry a line pairs with, and a line that arrives uncleared.
  const LineMatch& match = matches_[static_cast<size_t>(line)];
  bool uncleared = statement_.lines[static_cast<size_t>(line)].entry.cleared != 1;
  switch (match.outcome) {
    case LineOutcome::kNew: return uncleared ? "new, arrives uncleared" : "new";
    case LineOutcome::kClears: return "clears the entry of " + ::LineText(match.entry);
    case LineOutcome::kPresent:
      return (match.entry.cleared == 1 ? "already in the register: " : "already in the register, uncleared: ") +
             ::LineText(match.entry);
  }
  return std::string();
}

std::string ImportPreview::TotalsText() const {
  ImportTotals totals = TotalsOf(statement_.lines, matches_, taken_);
  int32_t taken = totals.newLines + totals.clearingLines + totals.presentLines;
  return "Import " + std::to_string(taken) + " of " + std::to_string(statement_.lines.size()) + " lines: " +
         std::to_string(totals.newLines) + " new (" + FormatCents(totals.newAmount) + "), " +
         std::to_string(totals.clearingLines) + " clear an entry, " + std::to_string(totals.presentLines) +
         " already in the register";
}

std::string ImportPreview::Note() const { return statement_.encodingUnknown ? kUnknownEncodingNote : ""; }

bool ImportPreview::ChangesNothing() const {
  ImportTotals totals = TotalsOf(statement_.lines, matches_, taken_);
  // Lines already present are not counted, since importing them adds and clears nothing.
  return totals.newLines + totals.clearingLines == 0;
}
