// Transfer: the dialog's defaults and checks, the two entries it makes and
// the accounts that cannot take part.
#include "register/transfer.h"

#include <gtest/gtest.h>

#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// The second name is long enough that a comment made from it overruns the comment field's limit of
// 30.
const std::vector<std::string> kOthers = {"savings.tly", "a holiday fund with a long name.tly"};

struct Opened {
  // The logic works on this form by reference, and members are built in the order declared, so the
  // form has to stay ahead of the logic.
  TransferForm form;
  FakeDialog dialog;
  TransferLogic logic{kOthers, {7, 3, 1998}, form};
  Opened() { logic.OnInit(dialog); }
  // The defaults are a valid date, so a test that is only about the amount can pass that alone.
  void Fill(const std::string& amount, const std::string& month = "3", const std::string& day = "7",
            const std::string& year = "98") {
    dialog.texts[kTransferAmount] = amount;
    dialog.texts[kTransferMonth] = month;
    dialog.texts[kTransferDay] = day;
    dialog.texts[kTransferYear] = year;
  }
  // For the two direction buttons the checks are switched before the logic hears of the click, as
  // Windows does with automatic radio buttons. The logic then finds the new direction already set,
  // with exactly one of the pair checked.
  void Click(int id) {
    if (id == kTransferTo || id == kTransferFrom) {
      dialog.checks[kTransferTo] = id == kTransferTo;
      dialog.checks[kTransferFrom] = id == kTransferFrom;
    }
    logic.OnCommand(dialog, id);
  }
};

TEST(Transfer, OpensOnTodayWithTheOtherAccountsAndACommentThatFollowsThem) {
  Opened t;
  // The line for opening another account comes after the real ones, so its index equals the number
  // of accounts, here 2.
  EXPECT_EQ(t.dialog.lists[kTransferAccount],
            (std::vector<std::string>{"savings.tly", "a holiday fund with a long name.tly", "Open another account..."}));
  EXPECT_EQ(t.dialog.SelectedLine(kTransferAccount), 0);
  EXPECT_EQ(t.dialog.texts[kTransferMonth] + "/" + t.dialog.texts[kTransferDay] + "/" + t.dialog.texts[kTransferYear], "3/7/98");
  EXPECT_TRUE(t.dialog.checks[kTransferTo]);
  EXPECT_EQ(t.dialog.limits[kTransferComment], 30);
  EXPECT_EQ(t.dialog.names[kTransferDay], "Day");
  EXPECT_EQ(t.dialog.texts[kTransferComment], "Transfer to savings.tly");
  t.Click(kTransferFrom);
  EXPECT_EQ(t.dialog.texts[kTransferComment], "Transfer from savings.tly");
  t.dialog.SelectLine(kTransferAccount, 1);
  // The test's selection only changes the list; the comment is made again when the list loses the
  // focus. "Transfer from " takes 14 characters, which leaves 16 of the limit of 30 for the name:
  // "a holiday fund w".
  t.logic.OnFocusLost(t.dialog, kTransferAccount);
  EXPECT_EQ(t.dialog.texts[kTransferComment], "Transfer from a holiday fund w");
  t.dialog.texts[kTransferComment] = "Rainy day";
  t.Click(kTransferTo);
  EXPECT_EQ(t.dialog.texts[kTransferComment], "Rainy day") << "a comment typed stays";
}

TEST(Transfer, ChecksTheAmountAndDateAsTheEntryDialogDoes) {
  struct Case {
    const char *amount, *month, *day, *year, *message;
  };
  // Amounts need two decimals or none, so 12.3 is refused. The upper limit is that of a signed
  // 32-bit count of cents: 21474836.47 is 2147483647 and passes below, one cent more does not. A
  // missing day gets a different message from one out of range.
  const Case cases[] = {
      {"", "3", "7", "98", "Need to Enter an Amount: An amount must be entered for all transactions, if the amount is zero, just enter 0"},
      {"12.3", "3", "7", "98", "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure it is in the correct place."},
      {"$5", "3", "7", "98", "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure it is in the correct place."},
      {"21474836.48", "3", "7", "98", "Error: The amount is too large.  The largest amount Tallory can sum is 21474836.47"},
      {"25", "13", "7", "98", "Error: Please enter the month as a two digit number between 1 and 12"},
      {"25", "3", "32", "98", "Error: Please enter the day as a two digit number between 1 and 31"},
      {"25", "3", "7", "1998", "Error: Please enter the year as a two digit number"},
      {"25", "3", "", "98", "Check Date: Please enter a Month, Day, and Year"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case means the last message can only come from this click.
    Opened t;
    t.Fill(c.amount, c.month, c.day, c.year);
    t.Click(kIdOk);
    EXPECT_FALSE(t.dialog.ended) << c.message;
    EXPECT_EQ(t.dialog.LastMessage(), c.message);
  }
  Opened t;
  t.Fill("21474836.47");
  t.Click(kIdOk);
  EXPECT_TRUE(t.dialog.ended);
  EXPECT_EQ(t.dialog.answer, kIdOk);
}

TEST(Transfer, PlusAndMinusStepTheDateAsTheEntryDialogDoes) {
  struct Case {
    const char *month, *day, *year;
    int button;
    const char* after;
  };
  // The steps cross month and year ends. Year 00 is taken as 2000, a leap year, so the day before
  // 3/1/00 is 2/29, while 1999 gives 2/28. Month and day come back without leading zeros, the year
  // always with two digits.
  const Case cases[] = {{"12", "31", "98", kTransferLater, "1/1/99"}, {"3", "1", "00", kTransferEarlier, "2/29/00"},
                        {"3", "1", "99", kTransferEarlier, "2/28/99"}, {"4", "30", "98", kTransferLater, "5/1/98"}};
  for (const Case& c : cases) {
    Opened t;
    t.Fill("1", c.month, c.day, c.year);
    t.Click(c.button);
    EXPECT_EQ(t.dialog.texts[kTransferMonth] + "/" + t.dialog.texts[kTransferDay] + "/" + t.dialog.texts[kTransferYear], c.after);
  }
}

TEST(Transfer, OpenAnotherAccountKeepsWhatWasTyped) {
  Opened t;
  t.Fill("40.00", "3", "9", "98");
  t.Click(kTransferFrom);
  t.dialog.SelectLine(kTransferAccount, 2);
  t.Click(kIdOk);
  EXPECT_EQ(t.dialog.answer, kTransferOpenAnother);
  EXPECT_TRUE(t.dialog.messages.empty());
  // The dialog again, with the account just opened third.
  std::vector<std::string> names = kOthers;
  names.push_back("cash.tly");
  // The form outlives the first dialog and carries the amount, date and direction into the second.
  // Index 2, which was the line for opening another account, now means cash.tly, because the list
  // has grown by one.
  t.form.account = 2;
  FakeDialog again;
  TransferLogic logic(names, {7, 3, 1998}, t.form);
  logic.OnInit(again);
  EXPECT_EQ(again.texts[kTransferAmount], "40.00");
  EXPECT_EQ(again.texts[kTransferDay], "9");
  EXPECT_TRUE(again.checks[kTransferFrom]);
  EXPECT_EQ(again.SelectedLine(kTransferAccount), 2);
  logic.OnCommand(again, kIdOk);
  EXPECT_EQ(again.answer, kIdOk);
  // Nobody typed a comment, so it is made for the account now chosen.
  EXPECT_EQ(t.form.comment, "Transfer from cash.tly");
}

// The amount has a thousands comma, the month a leading zero and the year two digits. The entries
// made from it hold 125050 cents, month 3 and year 1998, so the test also covers this conversion.
TransferForm Form(bool toOther) {
  TransferForm form;
  form.toOther = toOther;
  form.amount = "1,250.50";
  form.month = "03";
  form.day = "9";
  form.year = "98";
  form.comment = "Transfer to savings.tly";
  return form;
}

TEST(Transfer, AddsAnOtherDebitWhereTheMoneyLeavesAndAnOtherIncreaseWhereItEnters) {
  for (bool toOther : {true, false}) {
    AccountWindow here, other;
    here.startingBalance = 500000;
    Append(other.entries, MakeEntry(1, kDeposit, "none", "1", "2", "1998", "Opening", "1000"));
    Settings settings;
    // The default goes by entry type, not by account: the debit comes out cleared in whichever of
    // the two accounts the money leaves.
    settings.clearedDefault[3] = 1;  // Other Debits cleared, Other Increases not
    std::string refusal;
    ASSERT_TRUE(ApplyTransfer(here, "checking.tly", other, "savings.tly", Form(toOther), settings, refusal));
    EXPECT_EQ(refusal, "");
    // The new entry is read at position 1 in both accounts; in the other one it stands ahead of
    // the Opening entry that was there first. The direction only decides which account gets the
    // debit.
    const Entry& leaving = (toOther ? here : other).entries.Get(1);
    const Entry& entering = (toOther ? other : here).entries.Get(1);
    EXPECT_EQ(FormatEntryLine(leaving), "none 3 9 1998 23 Transfer to savings.tly Cleared OtherDebit 125050");
    EXPECT_EQ(FormatEntryLine(entering), "none 3 9 1998 23 Transfer to savings.tly UnCleared OtherIncrease 125050");
    EXPECT_EQ(here.entries.count, 1);
    EXPECT_EQ(other.entries.count, 2);
    EXPECT_EQ(here.modified, 1);
    EXPECT_EQ(other.modified, 1);
  }
}

TEST(Transfer, AnAccountHeldElsewhereOrLockedByAnUnknownPasswordChangesNeither) {
  struct Case {
    bool hereReadOnly, otherReadOnly, otherPasswordUnknown;
    const char* refusal;
  };
  const Case cases[] = {
      {true, false, false, "checking.tly is open read-only: another program holds it, so Tallory 95 cannot add the transfer to it."},
      {false, true, false, "savings.tly is open read-only: another program holds it, so Tallory 95 cannot add the transfer to it."},
      {false, false, true,
       "savings.tly is password-protected and its password is not known, so Tallory 95 cannot add the transfer to it."},
  };
  for (const Case& c : cases) {
    AccountWindow here, other;
    Append(other.entries, MakeEntry(1, kDeposit, "none", "1", "2", "1998", "Opening", "1000"));
    here.readOnly = c.hereReadOnly;
    other.readOnly = c.otherReadOnly;
    // Protection is on in all three cases, but the password is left unset only in the last. The
    // first two are thus refused for the read-only flag alone.
    other.passwordProtected = 1;
    if (!c.otherPasswordUnknown) SetField(other.password, "Secret");
    std::string refusal;
    EXPECT_FALSE(ApplyTransfer(here, "checking.tly", other, "savings.tly", Form(true), Settings{}, refusal));
    EXPECT_EQ(refusal, c.refusal);
    // Both accounts are checked before either is changed. Otherwise a refusal caused by the other
    // account would leave a debit here with no matching increase there.
    EXPECT_EQ(here.entries.count, 0);
    EXPECT_EQ(other.entries.count, 1);
    EXPECT_EQ(here.modified + other.modified, 0);
  }
}

}  // namespace
