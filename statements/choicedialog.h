// The dialog that asks which of a few lines to take where a statement file
// does not tell: the account of an OFX file that holds several, the order of
// a QIF file's dates, what a CSV file's positive amounts mean.
#pragma once

#include <string>
#include <vector>

#include "model/dialogcontrols.h"
#include "statements/ofxreader.h"

class ListChoiceLogic : public DialogLogic {
 public:
  ListChoiceLogic(std::string prompt, std::vector<std::string> lines)
      : prompt_(std::move(prompt)), lines_(std::move(lines)) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnDoubleClick(DialogControls& dialog, int id) override;

  int chosen = -1;  // the line, once the dialog answers 1

 private:
  std::string prompt_;
  std::vector<std::string> lines_;
};

extern const char kAccountPrompt[];
// Each account as the user knows it; two alike are told by their whole number.
std::vector<std::string> AccountChoices(const std::vector<OfxAccount>& accounts);

extern const char kDateOrderPrompt[];
extern const char* const kDateOrderChoices[2];  // month/day/year, day/month/year

extern const char kSignPrompt[];
extern const char* const kSignChoices[2];  // money spent, money received
