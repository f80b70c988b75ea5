/*
 * Drives the logic of the new account, starting balance and purge dialogs without a window. A
 * FakeDialog stands in for the screen: a test puts text into its boxes and queues answers to
 * questions, calls the logic's event methods as a user's actions would, then looks at the
 * messages, the focus, whether the dialog ended and with what answer. Amounts are typed as decimal
 * text and come back as whole cents.
 */
#include "model/accountdialogs.h"

#include <gtest/gtest.h>

#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

TEST(NewAccountDialog, ChecksInOrderAndAnswersCents) {
  struct Case {
    std::string name, balance;
    std::string message;  // empty: accepted
    int focus;
    int32_t cents;
  };
  ScratchFolder folder;
  // Gives the case named "Old" a file on disk to collide with, apart from the account that is
  // merely open.
  WriteBytes(folder.File("Old.tly"), "tallory\r\r\n0\r\r\n");
  const std::string kBadName =
      "Account Name Error: The account name can not contain \\ / : * ? \" < > | or two dots in a row.  Please change "
      "it.";
  const std::string amount = "Need to Enter an Amount: Please enter the amount as a number with a decimal  point, for example: 123.45";
  const std::string tooLarge =
      "Need to Enter an Amount: The amount is too large.  The largest amount Tallory can sum is 21474836.47";
  // The rows also fix the order of the checks: with both boxes empty, only the name is complained
  // of. Device names are refused in any case, with an extension or a trailing space, but COM10 is
  // allowed. An amount takes either no decimals or two, so "12.5" fails while "100" gives 10000
  // cents. The limit is INT32_MAX cents: 21474836.47 is 2147483647 and passes, and one cent more
  // does not.
  const Case cases[] = {
      {"", "", "Need a Name: Please enter an account name", kNewAccountNameBox, 0},
      {std::string(300, 'n'), "1", "Account Name Error: The account name is too long.  Please shorten it.",
       kNewAccountNameBox, 0},
      {"Home", "", "Need a Start Balance: Please enter an Starting Balance", kNewAccountBalanceBox, 0},
      {"Home", "-5", amount, kNewAccountBalanceBox, 0},
      {"Home", "12.5", amount, kNewAccountBalanceBox, 0},
      {"..\\Home", "1", kBadName, kNewAccountNameBox, 0},
      {"a/b", "1", kBadName, kNewAccountNameBox, 0},
      {"C:Home", "1", kBadName, kNewAccountNameBox, 0},
      {"Home..old", "1", kBadName, kNewAccountNameBox, 0},
      {"CON", "1", kBadName, kNewAccountNameBox, 0},
      {"nul.old", "1", kBadName, kNewAccountNameBox, 0},
      {"Com1 ", "1", kBadName, kNewAccountNameBox, 0},
      {"LPT9", "1", kBadName, kNewAccountNameBox, 0},
      {"open", "1", "Account Name Error: An account open.tly is already open.  Please choose another name.",
       kNewAccountNameBox, 0},
      {"COM10", "1", "", 0, 100},
      {"Old", "1", "Account Name Error: There is already an account file Old.tly in " + folder.File("") +
                       ".  Please choose another name, or open that file instead.",
       kNewAccountNameBox, 0},
      {"Home", "100", "", 0, 10000},
      {"Home", "1,234.56", "", 0, 123456},
      {"Home", "21,474,836.48", tooLarge, kNewAccountBalanceBox, 0},
      {"Home", "99999999999", tooLarge, kNewAccountBalanceBox, 0},
      {"Home", "21474836.47", "", 0, 2147483647},
  };
  for (const Case& c : cases) {
    // The open account is spelled "Open.tly" and the case types "open", so the comparison has to
    // ignore case. No such file is written, so only this list can reveal the clash.
    NewAccountLogic logic(folder.File(""), {folder.File("Open.tly")});  // new, not saved yet
    FakeDialog dialog;
    logic.OnInit(dialog);
    EXPECT_EQ(dialog.focus, kNewAccountNameBox);
    // Clears the focus that OnInit set, so that an expected 0 means the command moved it nowhere
    // and a box number means the refusal did.
    dialog.focus = 0;
    dialog.texts[kNewAccountNameBox] = c.name;
    dialog.texts[kNewAccountBalanceBox] = c.balance;
    logic.OnCommand(dialog, kNewAccountOk);
    // An accepted case expects an empty last message, so this also shows that nothing was
    // complained of.
    EXPECT_EQ(dialog.LastMessage(), c.message) << c.name << "/" << c.balance;
    EXPECT_EQ(dialog.ended, c.message.empty());
    EXPECT_EQ(dialog.focus, c.focus);
    if (c.message.empty()) {
      EXPECT_EQ(dialog.answer, 1);
      EXPECT_EQ(logic.name, c.name);
      EXPECT_EQ(logic.startingBalance, c.cents);
    }
  }
}

TEST(NewAccountDialog, LeavingTheBalanceBoxChecksIt) {
  NewAccountLogic logic("C:\\");
  FakeDialog dialog;
  dialog.texts[kNewAccountBalanceBox] = "abc";
  logic.OnFocusLost(dialog, kNewAccountBalanceBox);
  // The bad text costs one message and brings the focus back to the box.
  EXPECT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(dialog.focus, kNewAccountBalanceBox);
  dialog.texts[kNewAccountBalanceBox] = "";
  logic.OnFocusLost(dialog, kNewAccountBalanceBox);
  EXPECT_EQ(dialog.messages.size(), 1u) << "an empty box is not checked on leaving";
  logic.OnCommand(dialog, kNewAccountHelp);
  EXPECT_EQ(dialog.helpContext, 350);
  logic.OnCommand(dialog, kIdCancel);
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(dialog.answer, 0);
}

TEST(StartingBalanceDialog, ChangeAsksThenChecks) {
  {
    StartingBalanceLogic logic(10000);
    FakeDialog dialog;
    logic.OnInit(dialog);
    EXPECT_EQ(dialog.texts[kStartingBalanceBox], "100.00");
    // An emptied box counts as a balance of 0 here, whereas the new account dialog refuses one.
    dialog.texts[kStartingBalanceBox] = "";
    dialog.answers = {kAnswerOk};
    logic.OnCommand(dialog, kIdOk);
    EXPECT_EQ(dialog.messages,
              std::vector<std::string>{"Just Checking: Are you sure you want to change the starting balance?"});
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.answer, 0);
  }
  {
    StartingBalanceLogic logic(10000);
    FakeDialog dialog;
    dialog.texts[kStartingBalanceBox] = "12.5";
    // Cancelling the question leaves the dialog open and the text unchecked; only after OK does
    // "12.5" get its error.
    dialog.answers = {kAnswerCancel};
    logic.OnCommand(dialog, kIdOk);
    EXPECT_FALSE(dialog.ended);
    dialog.answers = {kAnswerOk};
    logic.OnCommand(dialog, kIdOk);
    EXPECT_FALSE(dialog.ended);
    EXPECT_EQ(dialog.LastMessage(),
              "Error: Please enter the amount as a number with a decimal  point, for example: 123.45");
    dialog.texts[kStartingBalanceBox] = "21474836.48";
    logic.OnFocusLost(dialog, kStartingBalanceBox);
    logic.OnCommand(dialog, kIdOk);
    const std::string tooLarge = "Error: The amount is too large.  The largest amount Tallory can sum is 21474836.47";
    // Leaving the box gives the first error. OK then asks its question before it checks again,
    // which gives the other two messages, so the last three are compared in order.
    EXPECT_EQ(std::vector<std::string>(dialog.messages.end() - 3, dialog.messages.end()),
              (std::vector<std::string>{tooLarge, "Just Checking: Are you sure you want to change the starting balance?",
                                        tooLarge}));
    EXPECT_EQ(dialog.focus, kStartingBalanceBox);
    logic.OnCommand(dialog, kIdCancel);
    // Cancelling answers with the balance the dialog was opened with, whatever the box holds by
    // then.
    EXPECT_EQ(dialog.answer, 10000) << "QUIT keeps the balance";
  }
  {
    // After a purge the balance may be negative: its own text still passes.
    StartingBalanceLogic logic(-1234);
    FakeDialog dialog;
    logic.OnInit(dialog);
    EXPECT_EQ(dialog.texts[kStartingBalanceBox], "-12.34");
    // The text was not edited, so it passes although a typed "-5" is refused for a new account.
    logic.OnFocusLost(dialog, kStartingBalanceBox);
    EXPECT_TRUE(dialog.messages.empty());
    dialog.answers = {kAnswerOk};
    logic.OnCommand(dialog, kIdOk);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.answer, -1234);
  }
}

TEST(PurgeDialog, CountChecks) {
  // The 5 is the number of entries and therefore the upper limit of the count: 6 is the first
  // number refused.
  PurgeLogic logic(5);
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.texts[kPurgeInfoBox], "There are 5 entries in this account.");
  logic.OnFocusGained(dialog, kPurgeInfoBox);
  EXPECT_EQ(dialog.dropped, kPurgeInfoBox);

  logic.OnCommand(dialog, kIdOk);
  EXPECT_EQ(dialog.LastMessage(), "Enter a Number: Please enter a number to purge");
  dialog.texts[kPurgeCountBox] = "6";
  logic.OnCommand(dialog, kIdOk);
  EXPECT_EQ(dialog.LastMessage(), "Enter a Smaller Number: There are not that many entries available to purge.");
  dialog.texts[kPurgeCountBox] = "x";
  logic.OnFocusLost(dialog, kPurgeCountBox);
  EXPECT_EQ(dialog.LastMessage(), "Enter a Whole Number: Please enter the amount as a whole number");
  EXPECT_EQ(dialog.texts[kPurgeCountBox], "x");
  // Remembers how many messages there were, because the last one would look the same if no new one
  // came.
  size_t shown = dialog.messages.size();
  // Despite the message about whole numbers, a decimal amount passes, and its fraction is dropped:
  // "1.50" purges 1 entry.
  dialog.texts[kPurgeCountBox] = "1.50";
  logic.OnFocusLost(dialog, kPurgeCountBox);
  EXPECT_EQ(dialog.messages.size(), shown);
  EXPECT_FALSE(dialog.ended);
  logic.OnCommand(dialog, kIdOk);
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(dialog.answer, 1);
}
