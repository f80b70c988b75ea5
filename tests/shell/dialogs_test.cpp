/*
 * Drives the password and settings dialogs through FakeDialog: a test sets texts and checks, sends
 * a command, then reads the messages, the focus and whether the dialog ended. The password logics
 * keep their result in their own fields, while the settings logics write to a shared Settings on
 * OK. A refused OK leaves the dialog open and the stored values as they were.
 */
#include <gtest/gtest.h>

#include "register/passworddialogs.h"
#include "resources/resource.h"
#include "shell/settingsdialogs.h"
#include "tests/model/fakedialog.h"

TEST(FilePasswordDialog, SetModeChecks) {
  struct Case {
    std::string password, confirm, message;
  };
  // The checks run in this order: an empty field is reported before the mismatch it also causes.
  // Ten characters are the longest password accepted; eleven are refused even when both fields
  // agree.
  const Case cases[] = {
      {"", "abc", "Insufficient Information: Please type the password in both the password and confirmation fields "},
      {"abcdefghijk", "abcdefghijk", "Smaller Password Please: The maximum size for a password is ten characters "},
      {"abc", "abd", "Error: The two passwords don't match, please retype them"},
      {"abcdefghij", "abcdefghij", ""},
  };
  for (const Case& c : cases) {
    FilePasswordLogic logic("", 0);
    FakeDialog dialog;
    logic.OnInit(dialog);
    dialog.texts[kPasswordField] = c.password;
    dialog.texts[kConfirmField] = c.confirm;
    logic.OnCommand(dialog, kIdOk);
    EXPECT_EQ(dialog.LastMessage(), c.message);
    EXPECT_EQ(dialog.ended, c.message.empty());
    EXPECT_EQ(logic.passwordProtected, c.message.empty() ? 1 : 0);
  }
}

TEST(FilePasswordDialog, ChangeOrRemoveAnExistingPassword) {
  FilePasswordLogic logic("Old", 1);
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_TRUE(dialog.checks[kChangePasswordRadio]);
  EXPECT_EQ(dialog.texts[kPasswordField], "Old");
  EXPECT_EQ(dialog.texts[kConfirmField], "Old");
  // Both fields still hold "Old" when OK is sent, so it is the radio button, not the text, that
  // decides the removal.
  logic.OnCommand(dialog, kRemovePasswordRadio);
  logic.OnCommand(dialog, kIdOk);
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(logic.passwordProtected, 0);
  EXPECT_EQ(logic.password, "");

  FilePasswordLogic cancelled("Old", 1);
  FakeDialog other;
  cancelled.OnCommand(other, kIdCancel);
  EXPECT_EQ(cancelled.password, "Old");
  EXPECT_EQ(cancelled.passwordProtected, 1);
  cancelled.OnCommand(other, kPasswordHelp);
  EXPECT_EQ(other.helpContext, 650);
}

TEST(OpenPasswordDialog, AsksUntilRightOrCancelled) {
  OpenPasswordLogic logic([](const std::string& text) { return text == "Secret"; });
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.focus, kOpenPasswordField);
  logic.OnCommand(dialog, kIdOk);
  EXPECT_EQ(dialog.LastMessage(), "Need Password: Please enter a password ");
  // Differs from the right password only in the case of its first letter, and is refused.
  dialog.texts[kOpenPasswordField] = "secret";
  // Clearing the focus here means the check below can only pass if the refusal itself puts it back
  // on the field.
  dialog.focus = 0;
  logic.OnCommand(dialog, kIdOk);
  EXPECT_EQ(dialog.LastMessage(),
            "Incorrect Password: Incorrect, please enter again.  Don't forget to use the correct case.");
  EXPECT_FALSE(dialog.ended);
  EXPECT_EQ(dialog.focus, kOpenPasswordField);
  EXPECT_EQ(dialog.selectedText, kOpenPasswordField) << "typing again replaces the rejected text";
  dialog.texts[kOpenPasswordField] = "Secret";
  logic.OnCommand(dialog, kIdOk);
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(dialog.answer, 1);
  EXPECT_EQ(logic.typed, "Secret");
}

TEST(SettingsDialogs, BackupsKeptTakesAWholeNumberUpTo99) {
  const struct {
    const char* typed;
    int32_t kept;  // -1: refused
  } cases[] = {{"0", 0}, {"25", 25}, {"99", 99}, {"", -1}, {"1x", -1}, {"100", -1}, {"-1", -1}};
  // The texts are set directly, so the two-character limit does not stop "100" from getting in,
  // and OK has to check the range itself. "-1" would fit the limit and is refused as well. After a
  // refusal the setting is still its default of 10.
  for (const auto& c : cases) {
    Settings settings;
    MainWindowSettingsLogic main(settings);
    FakeDialog dialog;
    main.OnInit(dialog);
    EXPECT_EQ(dialog.texts[IDC_MAIN_BACKUPS], "10");
    EXPECT_EQ(dialog.limits[IDC_MAIN_BACKUPS], 2);
    dialog.texts[IDC_MAIN_BACKUPS] = c.typed;
    main.OnCommand(dialog, kIdOk);
    EXPECT_EQ(dialog.ended, c.kept >= 0) << c.typed;
    EXPECT_EQ(settings.backupsKept, c.kept >= 0 ? c.kept : 10) << c.typed;
    if (c.kept >= 0) continue;
    EXPECT_EQ(dialog.LastMessage(), "Main Window Settings: The number of backups kept of each account must be a whole "
                                    "number from 0 to 99.");
    EXPECT_EQ(dialog.focus, IDC_MAIN_BACKUPS);
    EXPECT_EQ(dialog.selectedText, IDC_MAIN_BACKUPS);
  }
}

TEST(SettingsDialogs, ShowAndReadBack) {
  Settings settings;
  // Control ids do not follow the stored values: 240 stores display mode 3, and for the heading
  // colour 244 stands for 3 and 245 for 2.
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
  // Boxes 230 to 236 stand for clearedDefault[0] to [6]; the two ends are ticked. The same ticks
  // are then tried with Cancel and with OK, so the difference comes from the command alone.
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
  // Only box 106 was ticked, so the heading setting turns on and the gray background stays off.
  print.OnCommand(printBoxes, kIdOk);
  EXPECT_EQ(settings.printHeadingInformation, 1);
  EXPECT_EQ(settings.printGrayBackground, 0);
}
