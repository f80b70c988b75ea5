#include "statements/importpreview.h"

ImportPreview::ImportPreview(Statement statement, std::vector<LineMatch> matches)
    : statement_(std::move(statement)), matches_(std::move(matches)), taken_(statement_.lines.size(), true) {
  matches_.resize(statement_.lines.size());
}

void ImportPreview::Toggle(int line) {
  if (line < 0 || line >= LineCount()) return;
  taken_[static_cast<size_t>(line)] = !taken_[static_cast<size_t>(line)];
}

std::string ImportPreview::LineText(int line) const {
  return ::LineText(statement_.lines[static_cast<size_t>(line)].entry);
}

std::string ImportPreview::OutcomeText(int line) const {
  if (!Taken(line)) return "left out";
  return ::OutcomeText(matches_[static_cast<size_t>(line)]);
}

std::string ImportPreview::TotalsText() const {
  ImportTotals totals = TotalsOf(statement_.lines, matches_, taken_);
  int32_t taken = totals.newLines + totals.clearingLines + totals.presentLines;
  return "Import " + std::to_string(taken) + " of " + std::to_string(LineCount()) + " lines: " +
         std::to_string(totals.newLines) + " new (" + FormatCents(totals.newAmount) + "), " +
         std::to_string(totals.clearingLines) + " clear an entry, " + std::to_string(totals.presentLines) +
         " already in the register";
}

bool ImportPreview::ChangesNothing() const {
  ImportTotals totals = TotalsOf(statement_.lines, matches_, taken_);
  return totals.newLines + totals.clearingLines == 0;
}
