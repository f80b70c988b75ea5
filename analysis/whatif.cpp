/*
 * Recomputes an account's final balance as if some of its entries had been of another amount, and
 * words the answer for the results box. OnCommand leads a Figure button to FigureDebits or
 * FigureDeposits; both get their amount from ReadAmount, which stops them on bad input, then walk
 * the whole list and build the sentence with FillPlaceholders. The dialog holds the entries and
 * comments as const references, so both lists must outlive it.
 */
#include "analysis/whatif.h"

namespace {

constexpr int kTextLimit = 79;

}  // namespace

// Starting at 10000 with debits of 2500 to "Rent" and 1000 to "Gas", asking for "Rent" at 3000
// gives 10000 - 3000 - 1000 = 6000 and a count of 1. Entries that are neither debit nor credit
// leave the balance alone.
WhatIfAnswer WhatIfDebits(int32_t startingBalance, const DLL<Entry>& entries, const std::string& payee,
                          int32_t cents) {
  WhatIfAnswer answer{startingBalance, 0};
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    if (IsDebit(entry.type)) {
      bool chosen = payee == entry.comment;
      answer.balance -= chosen ? cents : ReadNumber(entry.amount);
      if (chosen) ++answer.count;
    } else if (IsCredit(entry.type)) {
      answer.balance += ReadNumber(entry.amount);
    }
  }
  return answer;
}

WhatIfAnswer WhatIfDeposits(int32_t startingBalance, const DLL<Entry>& entries, int32_t cents) {
  WhatIfAnswer answer{startingBalance, 0};
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    if (IsDebit(entry.type)) {
      answer.balance -= ReadNumber(entry.amount);
    } else if (entry.type == kDeposit) {
      // Deposits are picked out ahead of the other credits, which keep their own amounts.
      answer.balance += cents;
      ++answer.count;
    } else if (IsCredit(entry.type)) {
      answer.balance += ReadNumber(entry.amount);
    }
  }
  return answer;
}

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& values) {
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The bounds test comes before the look at the next character, so a "%" that ends the pattern
    // is copied as it stands. So are placeholders left over once the values run out.
    bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'i' || pattern[i + 1] == 's');
    if (placeholder && next < values.size()) {
      text += values[next++];
      // Steps onto the placeholder's letter; the loop's own increment then passes it.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

void WhatIfLogic::OnInit(DialogControls& dialog) {
  for (int box : {kWhatIfPayee, kWhatIfDebitAmount, kWhatIfDepositAmount}) dialog.LimitText(box, kTextLimit);
  for (int32_t i = 1; i <= comments_.count; ++i) dialog.AddToList(kWhatIfPayee, comments_.Get(i).text);
}

void WhatIfLogic::OnCommand(DialogControls& dialog, int id) {
  switch (id) {
    case kWhatIfDebitFigure: FigureDebits(dialog); return;
    case kWhatIfDepositFigure: FigureDeposits(dialog); return;
    case kWhatIfHelp: dialog.Help(600); return;
    case kWhatIfQuit: dialog.End(0); return;
    default: return;
  }
}

bool WhatIfLogic::ReadAmount(DialogControls& dialog, int box, std::string& typed, int32_t& cents) {
  typed = dialog.Text(box).substr(0, kTextLimit);
  // The check and the conversion work on a copy, so that `typed` keeps the user's own text for the
  // answer's sentence. On failure `cents` is left as it was.
  std::string checked = typed;
  if (!ValidateField(checked, 'a')) {
    dialog.Ask(
        "Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure it is "
        "in the correct place.",
        "Error", kMessageOk);
    dialog.Focus(box);
    return false;
  }
  cents = ReadNumber(checked);
  return true;
}

void WhatIfLogic::FigureDebits(DialogControls& dialog) {
  std::string payee = dialog.Text(kWhatIfPayee).substr(0, kTextLimit);
  if (payee.empty()) {
    dialog.Ask("Please enter or select comments.", "Need More Information", kMessageOk);
    dialog.Focus(kWhatIfPayee);
    return;
  }
  std::string typed;
  int32_t cents = 0;
  if (!ReadAmount(dialog, kWhatIfDebitAmount, typed, cents)) return;
  WhatIfAnswer answer = WhatIfDebits(startingBalance_, entries_, payee, cents);
  // A count of 0 means that no debit matched; the balance alone could not show that.
  if (answer.count == 0) {
    dialog.SetText(kWhatIfResults, FillPlaceholders("There are no checks made out to: %s. Please check the spelling "
                                                    "and capitalization.",
                                                    {payee}));
    return;
  }
  dialog.SetText(kWhatIfResults,
                 FillPlaceholders("If the %i debits(s) to %s were in the amount of $%s, you would have: $%s in your "
                                  "account.",
                                  {std::to_string(answer.count), payee, typed, FormatCents(answer.balance)}));
}

void WhatIfLogic::FigureDeposits(DialogControls& dialog) {
  std::string typed;
  int32_t cents = 0;
  if (!ReadAmount(dialog, kWhatIfDepositAmount, typed, cents)) return;
  WhatIfAnswer answer = WhatIfDeposits(startingBalance_, entries_, cents);
  dialog.SetText(kWhatIfResults,
                 FillPlaceholders("If all %i deposits were in the amount of: $%s, your balance would be $%s.",
                                  {std::to_string(answer.count), typed, FormatCents(answer.balance)}));
}
