/*
 * Drives three settings dialogs through a fake dialog, with no window on screen. Each logic object
 * works on the Settings it was given: OnInit shows the settings in the boxes, and OnCommand with
 * OK copies the boxes back. What a user would tick or type is written straight into the fake
 * between those two calls, so OnInit has to come first.
 */
#include "shell/settingsdialogs.h"

#include <gtest/gtest.h>

#include "resources/resource.h"
#include "tests/model/fakedialog.h"

TEST(SettingsDialogs, ShowAndReadBack) {
  Settings settings;
  settings.displayMode = 7;  // any other value shows as uncleared balances
  settings.headingColour = 3;
  MainWindowSettingsLogic main(settings);
  FakeDialog dialog;
  main.OnInit(dialog);
  EXPECT_TRUE(dialog.checks[242]);
  EXPECT_TRUE(dialog.checks[244]);
  // Choosing 240 unchecks 242, as the two belong to one group; 245 does the same to 244.
  main.OnCommand(dialog, 240);
  main.OnCommand(dialog, 245);
  EXPECT_FALSE(dialog.checks[242]);
  EXPECT_FALSE(dialog.checks[244]);
  main.OnCommand(dialog, kIdOk);
  EXPECT_EQ(settings.displayMode, 3);
  EXPECT_EQ(settings.headingColour, 2);

  TransactionSettingsLogic transactions(settings);
  FakeDialog boxes;
  transactions.OnInit(boxes);
  boxes.checks[230] = true;
  boxes.checks[236] = true;
  EXPECT_FALSE(boxes.checks[IDC_TRANS_START_COMMENT]);
  boxes.checks[IDC_TRANS_START_COMMENT] = true;
  transactions.OnCommand(boxes, kIdCancel);
  EXPECT_EQ(settings.clearedDefault[0], 0) << "Cancel changes nothing";
  EXPECT_EQ(settings.startInComment, 0);
  transactions.OnCommand(boxes, kIdOk);
  // Box 230 sets element 0 and box 236 element 6: the index is the box number less 230.
  EXPECT_EQ(settings.clearedDefault[0], 1);
  EXPECT_EQ(settings.clearedDefault[6], 1);
  EXPECT_EQ(settings.startInComment, 1);
  FakeDialog again;
  transactions.OnInit(again);
  EXPECT_TRUE(again.checks[IDC_TRANS_START_COMMENT]);

  PrintSettingsLogic print(settings);
  FakeDialog printBoxes;
  print.OnInit(printBoxes);
  printBoxes.checks[106] = true;
  print.OnCommand(printBoxes, 108);
  EXPECT_EQ(printBoxes.helpContext, 250);
  print.OnCommand(printBoxes, kIdOk);
  EXPECT_EQ(settings.printHeadingInformation, 1);
  EXPECT_EQ(settings.printGrayBackground, 0);
}

TEST(SettingsDialogs, BackupsKeptTakesAWholeNumberUpTo99) {
  const struct {
    const char* typed;
    int32_t kept;  // -1: refused
  } cases[] = {{"0", 0}, {"25", 25}, {"99", 99}, {"", -1}, {"1x", -1}, {"100", -1}, {"-1", -1}};
  for (const auto& c : cases) {
    Settings settings;
    MainWindowSettingsLogic main(settings);
    FakeDialog dialog;
    main.OnInit(dialog);
    EXPECT_EQ(dialog.texts[IDC_MAIN_BACKUPS], "10");
    EXPECT_EQ(dialog.limits[IDC_MAIN_BACKUPS], 2);
    // Writing the text directly goes round the limit of two characters, so 100 reaches the check
    // made on OK.
    dialog.texts[IDC_MAIN_BACKUPS] = c.typed;
    main.OnCommand(dialog, kIdOk);
    EXPECT_EQ(dialog.ended, c.kept >= 0) << c.typed;
    // A refused number leaves the dialog open and the default of 10 in place.
    EXPECT_EQ(settings.backupsKept, c.kept >= 0 ? c.kept : 10) << c.typed;
    if (c.kept >= 0) continue;
    EXPECT_EQ(dialog.LastMessage(), "Main Window Settings: The number of backups kept of each account must be a whole "
                                    "number from 0 to 99.");
    EXPECT_EQ(dialog.focus, IDC_MAIN_BACKUPS);
    EXPECT_EQ(dialog.selectedText, IDC_MAIN_BACKUPS);
  }
}
