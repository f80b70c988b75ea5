#include "shell/settingsdialogs.h"

#include <gtest/gtest.h>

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
  transactions.OnCommand(boxes, kIdCancel);
  EXPECT_EQ(settings.clearedDefault[0], 0) << "Cancel changes nothing";
  transactions.OnCommand(boxes, kIdOk);
  EXPECT_EQ(settings.clearedDefault[0], 1);
  EXPECT_EQ(settings.clearedDefault[6], 1);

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
