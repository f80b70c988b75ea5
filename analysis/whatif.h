// The What-If dialog, "WhatIfDialog": the balance if every debit to one
// payee, or every deposit, had been of another amount.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/dialogcontrols.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

enum WhatIfControl {
  kWhatIfPayee = 182,
  kWhatIfDebitAmount = 183,
  kWhatIfDebitFigure = 184,
  kWhatIfDepositAmount = 185,
  kWhatIfDepositFigure = 186,
  kWhatIfResults = 187,
  kWhatIfQuit = 2,
  kWhatIfHelp = 9,
};

struct WhatIfAnswer {
  int64_t balance;
  int32_t count;  // the debits or deposits that took the other amount
};

// Debits whose comment equals `payee` exactly count `cents` instead of their
// own amount.
WhatIfAnswer WhatIfDebits(int32_t startingBalance, const DLL<Entry>& entries, const std::string& payee,
                          int32_t cents);
WhatIfAnswer WhatIfDeposits(int32_t startingBalance, const DLL<Entry>& entries, int32_t cents);

// Puts the values, in order, in place of each "%i" or "%s" of the pattern;
// the values themselves are never read as patterns.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& values);

class WhatIfLogic : public DialogLogic {
 public:
  WhatIfLogic(int32_t startingBalance, const DLL<Entry>& entries, const DLL<Comments>& comments)
      : startingBalance_(startingBalance), entries_(entries), comments_(comments) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  bool ReadAmount(DialogControls& dialog, int box, std::string& typed, int32_t& cents);
  void FigureDebits(DialogControls& dialog);
  void FigureDeposits(DialogControls& dialog);

  int32_t startingBalance_;
  const DLL<Entry>& entries_;
  const DLL<Comments>& comments_;
};
