// The graph dialog, "GraphDialog": the date range, the nine graph buttons
// and the graph kept on screen.
#pragma once

#include "analysis/graphdraw.h"
#include "model/dialogcontrols.h"

enum GraphControl {
  kGraphSurface = 127,
  kGraphBalanceButton = 117,
  kGraphChecksButton = 121,
  kGraphDepositsButton = 120,
  kGraphInterestButton = 122,
  kGraphAtmButton = 118,
  kGraphWithdrawalsButton = 119,
  kGraphPayeesButton = 125,
  kGraphCreditsButton = 124,
  kGraphDebitsButton = 123,
  kGraphHelp = 126,
  kGraphQuit = 110,
  kGraphPrint = 128,
  kGraphStartMonth = 112,
  kGraphStartDay = 111,
  kGraphStartYear = 113,
  kGraphEndMonth = 115,
  kGraphEndDay = 114,
  kGraphEndYear = 116,
};

// Sorts the entries chronologically and takes the range from the first and
// the last entry (empty for an account without entries).
GraphRange PrepareGraph(void* window, DLL<Entry>& entries);

class GraphLogic : public DialogLogic {
 public:
  GraphLogic(const DLL<Entry>& entries, int32_t startingBalance, const GraphRange& range)
      : source_{&entries, startingBalance, range} {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

  GraphKind currentGraph = kNoGraph;
  const GraphSource& Source() const { return source_; }

 protected:
  // Tells the user why `outcome` draws nothing; answers whether it did.
  bool Report(DialogControls& dialog, GraphOutcome outcome);

 private:
  void Show(DialogControls& dialog, GraphKind kind);
  void TakeDay(DialogControls& dialog, int box, std::string& field);
  void TakeMonth(DialogControls& dialog, int box, std::string& field);
  void TakeYear(DialogControls& dialog, int box, std::string& field, const char* message);

  GraphSource source_;
};
