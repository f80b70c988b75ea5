#include "register/registerspeech.h"

#include <gtest/gtest.h>

#include "model/sortlib.h"
#include "register/registerlogic.h"
#include "tests/model/testsupport.h"

namespace {

// Starting balance 100.00.
void FillAccount(AccountWindow& account) {
  account.startingBalance = 10000;
  // In date order the balance runs 70.00, 120.00, 113.00, 133.00. A first argument of 1 marks an
  // entry cleared, so the cleared balance after entry 2 is 100.00 + 50.00 = 150.00, without the
  // check.
  Append(account.entries, MakeEntry(0, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  Append(account.entries, MakeEntry(1, kDeposit, "none", "3", "9", "1998", "Salary", "5000"));
  Append(account.entries, MakeEntry(1, kAutomaticWithdrawal, "none", "3", "10", "1998", "", "700"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "3", "12", "1998", "salary", "2000"));
}

}  // namespace

TEST(RegisterSpeech, LineSaysTheShownColumnsInWords) {
  AccountWindow account;
  FillAccount(account);
  Append(account.entries, MakeEntry(0, kUnknownType, "none", "3", "14", "1998", "none", "400"));
  Append(account.entries, MakeEntry(0, kCheck, "102", "3", "15", "1998", "  ", "100"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "3", "16", "1998", "nonesuch", "100"));
  struct Case {
    int sortMode, displayMode, position;
    const char* spoken;
  };
  // In date order, display mode 2 speaks the running balance, 1 the cleared balance, and 3 both,
  // in place of the cleared state and the comment. Sorting by comment gives a total instead: 20.00
  // for entry 4, without the 50.00 of entry 2.
  const Case cases[] = {
      {kSortByDate, 2, 1, "Check 101, debit 30.00, 3/7/98, uncleared, balance 70.00, Rent"},
      {kSortByDate, 1, 2, "Deposit, credit 50.00, 3/9/98, cleared, cleared balance 150.00, Salary"},
      {kSortByDate, 3, 2, "Deposit, credit 50.00, 3/9/98, balance 120.00, cleared balance 150.00"},
      {kSortByDate, 2, 3, "Automatic Withdrawal, debit 7.00, 3/10/98, cleared, balance 113.00"},
      {kSortByComment, 3, 4, "Deposit, credit 20.00, 3/12/98, uncleared, total 20.00, salary"},
      {kSortLowToHigh, 3, 1, "Check 101, debit 30.00, 3/7/98, uncleared, Rent"},
      // No debit and no credit; "none" and blanks mean no comment.
      {kSortByDate, 2, 5, "Unknown, amount 4.00, 3/14/98, uncleared, balance 133.00"},
      {kSortByDate, 2, 6, "Check 102, debit 1.00, 3/15/98, uncleared, balance 132.00"},
      {kSortByDate, 2, 7, "Deposit, credit 1.00, 3/16/98, uncleared, balance 133.00, nonesuch"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpokenRegisterLine(account.entries, c.position, c.sortMode, c.displayMode, account.startingBalance),
              c.spoken)
        << c.sortMode << " " << c.displayMode << " " << c.position;
}

TEST(RegisterSpeech, LinesOnScreenReadOnFromThePaintedTop) {
  AccountWindow account;
  FillAccount(account);
  PaintedTop top;
  top.position = 3;
  top.carry.runningBalance = 100;  // as a paint from entry 3 would have kept it, were it 1.00
  // The carried 1.00 less 7.00 gives -6.00, whereas a walk from the starting balance gives 113.00,
  // so the spoken balance shows which way it was reached.
  const char* fromTop = "Automatic Withdrawal, debit 7.00, 3/10/98, cleared, balance -6.00";
  const char* walked = "Automatic Withdrawal, debit 7.00, 3/10/98, cleared, balance 113.00";
  EXPECT_EQ(SpokenRegisterLine(account.entries, 3, kSortByDate, 2, account.startingBalance, top), fromTop);
  EXPECT_EQ(SpokenRegisterLine(account.entries, 3, kSortByDate, 2, account.startingBalance), walked);
  top.position = 4;  // below the line asked for: of no use
  EXPECT_EQ(SpokenRegisterLine(account.entries, 3, kSortByDate, 2, account.startingBalance, top), walked);
}

TEST(RegisterSpeech, ScrollingKeysMoveTheFocusWithinTheEntries) {
  struct Case {
    int code;
    int32_t focus, expected;
  };
  // 50 entries, 10 lines on screen; 0 counts as the first entry.
  const Case cases[] = {
      {kScrollLineDown, 0, 2},  {kScrollLineDown, 7, 8},    {kScrollLineDown, 50, 50}, {kScrollLineUp, 1, 1},
      {kScrollLineUp, 9, 8},    {kScrollPageDown, 3, 13},   {kScrollPageDown, 45, 50}, {kScrollPageUp, 5, 1},
      {kScrollPageUp, 30, 20},  {kScrollTop, 33, 1},        {kScrollBottom, 3, 50},    {kScrollThumbTrack, 9, 9},
  };
  // Results are held within 1 to 50: a page down from 45 would reach 55 and stops at 50.
  for (const Case& c : cases) EXPECT_EQ(FocusAfterKey(c.code, c.focus, 50, 10), c.expected) << c.code << " " << c.focus;
  // Without entries the focus stays 0 instead of becoming 1.
  EXPECT_EQ(FocusAfterKey(kScrollLineDown, 0, 0, 10), 0);
}

TEST(RegisterSpeech, LinesKnowTheirStatePlaceAndFocus) {
  AccountWindow account;
  FillAccount(account);
  Settings settings;
  settings.displayMode = 2;
  // A window of three lines of 16 pixels: the heading and two entries.
  RegisterView view{300, 48, 16, {}};
  int32_t modified = 0;
  // The lines read the account at each call, so the selection, focus and scroll set below take
  // effect without building them again.
  RegisterLines lines(account, settings, [&] { return view; }, [&](int32_t position) { modified = position; });
  ToggleSelection(account, 3);
  account.focusPosition = 2;
  ApplyVerticalScroll(account, 1, 16);  // entry 2 on the first line under the heading

  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines.Name(0), "Check 101, debit 30.00, 3/7/98, uncleared, balance 70.00, Rent");
  EXPECT_EQ(lines.Focus(), 1);
  EXPECT_EQ(lines.State(0), unsigned{kSpokenOffscreen});
  EXPECT_EQ(lines.State(1), unsigned{kSpokenFocused});
  EXPECT_EQ(lines.State(2), unsigned{kSpokenSelected});
  EXPECT_EQ(lines.State(3), unsigned{kSpokenOffscreen});
  // Scrolled by one entry, entry 3 is the second row under the heading: from 2 * 16 = 32 to 48.
  LineBox box = lines.Box(2);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 32);
  EXPECT_EQ(box.right, 300);
  EXPECT_EQ(box.bottom, 48);
  EXPECT_EQ(lines.LineAt(10, 20), 1);
  // y = 50 lies below the 48-pixel window but still maps to row 50 / 16 = 3, the last entry; y =
  // 66 falls in row 4, past it.
  EXPECT_EQ(lines.LineAt(10, 50), 3);
  EXPECT_EQ(lines.LineAt(10, 66), -1);  // below the last entry
  EXPECT_EQ(lines.LineAt(10, 5), -1);   // the heading
  account.focusPosition = 9;  // beyond the entries after a deletion
  EXPECT_EQ(lines.Focus(), 3);
  EXPECT_EQ(lines.DefaultAction(0), "Modify");
  lines.DoDefaultAction(2);
  EXPECT_EQ(modified, 3);
}
