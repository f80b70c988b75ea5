// The dialog that asks which account's statement to import from an OFX file
// that holds several.
#pragma once

#include <string>
#include <vector>

#include "model/dialogcontrols.h"
#include "statements/ofxreader.h"

class AccountChoiceLogic : public DialogLogic {
 public:
  explicit AccountChoiceLogic(const std::vector<OfxAccount>& accounts) : accounts_(accounts) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnDoubleClick(DialogControls& dialog, int id) override;

  std::string chosen;  // the ACCTID, once the dialog answers 1

 private:
  const std::vector<OfxAccount>& accounts_;
};
