// The three settings dialogs; OK copies the controls back into the settings.
#pragma once

#include "model/dialogcontrols.h"
#include "model/settings.h"

// Three dialog logics, for printing, the main window and transactions, work the same way: each is
// built around a Settings object and handles the dialog's start in OnInit and its commands in
// OnCommand. They keep a reference, not a copy, so that object must outlive the dialog.
class PrintSettingsLogic : public DialogLogic {
 public:
  explicit PrintSettingsLogic(Settings& settings) : settings_(settings) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  Settings& settings_;
};

class MainWindowSettingsLogic : public DialogLogic {
 public:
  explicit MainWindowSettingsLogic(Settings& settings) : settings_(settings) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  Settings& settings_;
};

class TransactionSettingsLogic : public DialogLogic {
 public:
  explicit TransactionSettingsLogic(Settings& settings) : settings_(settings) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  Settings& settings_;
};
