/*
 * Drives the logic of two password dialogs through FakeDialog, which holds the fields, focus and
 * messages a window would. The first sets, changes or removes a password: the test puts the user's
 * input into the fake's fields, and OnCommand either reports a message and stays open or ends the
 * dialog, leaving the result in the logic object. The second is given a function that judges the
 * typed text, and keeps asking until that function accepts it.
 */
#include "register/passworddialogs.h"

#include <gtest/gtest.h>

#include "tests/model/fakedialog.h"

TEST(FilePasswordDialog, SetModeChecks) {
  struct Case {
    std::string password, confirm, message;
  };
  // Eleven characters are refused and ten accepted. An empty message marks the case that must
  // succeed, so it also decides the expected ended and passwordProtected.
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
  // Both fields still hold Old here, so choosing this button must be enough for OK to clear the
  // password.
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
  dialog.texts[kOpenPasswordField] = "secret";
  // Cleared so that the check below proves the rejection itself put the focus back.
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
