// The user's standard comments and the Customize Comments dialog.
#pragma once

#include "model/dialogcontrols.h"
#include "model/dll.h"
#include "model/settings.h"

enum CustomizeControl {
  kCustomizeAdd = 1,
  kCustomizeOk = 2,
  kCustomizeDelete = 220,
  kCustomizeList = 221,
  kCustomizeNew = 222,
  kCustomizeTop = 223,
  kCustomizeAlphabetize = 224,
  kCustomizeHelp = 225,
};

// Ascending by byte value, by the exchange procedure the program has always
// used.
void AlphabetizeComments(DLL<Comments>& comments);

class CustomizeCommentsLogic : public DialogLogic {
 public:
  explicit CustomizeCommentsLogic(DLL<Comments>& comments) : comments_(comments) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  void Refill(DialogControls& dialog);
  DLL<Comments>& comments_;
};
