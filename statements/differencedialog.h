// "FindDifferenceDialog": the likely causes of Reconcile's difference, most
// likely first; the one chosen is for Reconcile to carry out.
#pragma once

#include "model/dialogcontrols.h"
#include "resources/resource.h"
#include "statements/differencefinder.h"

constexpr int kDifferenceList = IDC_DIFFERENCE_LIST;
constexpr int kDifferenceHelp = IDC_DIFFERENCE_HELP;

// Shown alone when the search found nothing.
constexpr const char* kNoLikelyCause = "No likely cause found: check each line against the statement.";

// Answers the chosen cause's index + 1, or 0 for Close.
class FindDifferenceLogic : public DialogLogic {
 public:
  FindDifferenceLogic(const DifferenceCauses& found, int helpContext) : found_(found), helpContext_(helpContext) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnDoubleClick(DialogControls& dialog, int id) override;

 private:
  const DifferenceCauses& found_;
  int helpContext_;
};
