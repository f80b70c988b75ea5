// The three dialogs that set account-wide values: New Account, Starting
// Balance and Purge. Each checks its input and answers a value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/dialogcontrols.h"
#include "resources/resource.h"

// These take their values from resource.h, so an id changed there reaches the dialog code with the
// next build.
constexpr int kNewAccountNameBox = IDC_NEWACCOUNT_NAME;
constexpr int kNewAccountBalanceBox = IDC_NEWACCOUNT_BALANCE;
constexpr int kNewAccountOk = IDC_NEWACCOUNT_OK;
constexpr int kNewAccountHelp = IDC_NEWACCOUNT_HELP;
constexpr int kStartingBalanceBox = IDC_STARTBALANCE_BOX;
constexpr int kStartingBalanceHelp = IDC_STARTBALANCE_HELP;
constexpr int kPurgeInfoBox = IDC_PURGE_INFO;
constexpr int kPurgeCountBox = IDC_PURGE_COUNT;
constexpr int kPurgeHelp = IDC_PURGE_HELP;

class NewAccountLogic : public DialogLogic {
 public:
  // `openFiles`: the files of the open registers, which a new account's
  // first save must not replace either.
  explicit NewAccountLogic(const std::string& startupDirectory, std::vector<std::string> openFiles = {})
      : startupDirectory_(startupDirectory), openFiles_(std::move(openFiles)) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

  std::string name;
  int32_t startingBalance = 0;

 private:
  std::string startupDirectory_;
  // A copy made when the dialog is built: a register opened after that is not in it.
  std::vector<std::string> openFiles_;
};

class StartingBalanceLogic : public DialogLogic {
 public:
  explicit StartingBalanceLogic(int32_t current) : current_(current) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

 private:
  // Being const, it leaves `current_` alone; the amount goes out through `cents`. In 32 bits, a
  // count of cents ends at 21,474,836.47.
  bool ReadBalance(const std::string& text, int32_t& cents) const;
  // The balance as it stood when the dialog was built; being a copy, it does not follow later
  // changes by the caller.
  int32_t current_;
};

class PurgeLogic : public DialogLogic {
 public:
  explicit PurgeLogic(int32_t entryCount) : entryCount_(entryCount) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;
  // Of the three dialogs this one alone overrides the gain of focus as well as its loss.
  void OnFocusGained(DialogControls& dialog, int id) override;

 private:
  int32_t entryCount_;
};
