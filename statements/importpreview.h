// What the import preview shows and what the user changes in it: every
// statement line with what will happen to it, lines left out, the totals.
#pragma once

#include <string>
#include <vector>

#include "statements/matcher.h"
#include "statements/statement.h"

class ImportPreview {
 public:
  ImportPreview(Statement statement, std::vector<LineMatch> matches);

  // The statement's lines, then the rows of the file that are not transactions.
  int LineCount() const { return static_cast<int>(statement_.lines.size() + statement_.leftOut.size()); }
  bool Taken(int line) const { return IsTransaction(line) && taken_[static_cast<size_t>(line)]; }
  // Leaves a line out, or takes it again.
  void Toggle(int line);
  // The statement line as the register would show it; a row that is not a
  // transaction as the file has it.
  std::string LineText(int line) const;
  // "new" (", arrives uncleared"), "clears the entry of ...", "already in the
  // register: ..." (", uncleared: ..."), "left out" or "left out: not a
  // transaction (line 12)" (or another reason), each naming the whole entry
  // it pairs with.
  std::string OutcomeText(int line) const;
  // "Import 5 of 6 lines: 3 new (-12.34), 1 clears an entry, 1 already in the register"
  std::string TotalsText() const;
  // The lines taken change nothing in the account.
  bool ChangesNothing() const;
  // What the user should know of the file as a whole, or "".
  std::string Note() const;

  const Statement& statement() const { return statement_; }
  const std::vector<LineMatch>& matches() const { return matches_; }
  const std::vector<bool>& taken() const { return taken_; }

 private:
  bool IsTransaction(int line) const { return line >= 0 && static_cast<size_t>(line) < statement_.lines.size(); }

  Statement statement_;
  std::vector<LineMatch> matches_;
  std::vector<bool> taken_;
};
