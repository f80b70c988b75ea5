// The three dialogs that set account-wide values: New Account, Starting
// Balance and Purge. Each checks its input and answers a value.
#pragma once

#include <string>

#include "model/dialogcontrols.h"

constexpr int kNewAccountNameBox = 173;
constexpr int kNewAccountBalanceBox = 172;
constexpr int kNewAccountOk = 170;
constexpr int kNewAccountHelp = 171;
constexpr int kStartingBalanceBox = 172;
constexpr int kStartingBalanceHelp = 185;
constexpr int kPurgeInfoBox = 174;
constexpr int kPurgeCountBox = 175;
constexpr int kPurgeHelp = 176;

class NewAccountLogic : public DialogLogic {
 public:
  explicit NewAccountLogic(const std::string& startupDirectory) : startupDirectory_(startupDirectory) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

  std::string name;
  int32_t startingBalance = 0;

 private:
  std::string startupDirectory_;
};

class StartingBalanceLogic : public DialogLogic {
 public:
  explicit StartingBalanceLogic(int32_t current) : current_(current) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

 private:
  int32_t current_;
};

class PurgeLogic : public DialogLogic {
 public:
  explicit PurgeLogic(int32_t entryCount) : entryCount_(entryCount) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;
  void OnFocusGained(DialogControls& dialog, int id) override;

 private:
  int32_t entryCount_;
};
