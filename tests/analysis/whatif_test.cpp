/*
 * Checks the answers to two what-if questions: the balance if all debits to one payee, or all
 * deposits, had a given amount. The fixture fills an account, opens WhatIfLogic on a FakeDialog,
 * and the tests type into its boxes, press a button and read the results box. Refused input shows
 * up as a message and a focus change instead. A last test calls the calculation and the text
 * filling directly, without a dialog.
 */
#include <gtest/gtest.h>

#include "analysis/whatif.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// Amounts are in cents and the account opens with 10000, or $100.00. The entry of unknown type
// also names Phone, so a walk that counted it would give three debits instead of two.
struct WhatIfTest : ::testing::Test {
  DLL<Entry> entries;
  DLL<Comments> comments;
  FakeDialog dialog;
  std::unique_ptr<WhatIfLogic> logic;

  void SetUp() override {
    Append(entries, MakeEntry(0, kCheck, "1", "1", "2", "1998", "Phone", "2000"));
    Append(entries, MakeEntry(0, kDeposit, "", "1", "3", "1998", "Pay", "5000"));
    Append(entries, MakeEntry(1, kCheck, "2", "1", "4", "1998", "Phone", "3000"));
    Append(entries, MakeEntry(0, kUnknownType, "", "1", "5", "1998", "Phone", "777"));
    // Must come before OnInit, after which the payee list is expected to hold this comment.
    comments.InsertAfter(0, MakeComment("Phone"));
    logic = std::make_unique<WhatIfLogic>(10000, entries, comments);
    logic->OnInit(dialog);
  }
  std::string Ask(int button) {
    logic->OnCommand(dialog, button);
    return dialog.texts[kWhatIfResults];
  }
};

TEST_F(WhatIfTest, TheDebitQuestion) {
  EXPECT_EQ(dialog.lists[kWhatIfPayee], std::vector<std::string>{"Phone"});
  EXPECT_EQ(dialog.limits[kWhatIfDebitAmount], 79);
  // $100.00 plus the $50.00 deposit less two debits of $10.00 gives $130.00. "10" means ten
  // dollars like "10.00", but the answer repeats the amount as typed. The payee must match in
  // case.
  struct Case {
    std::string payee, amount, answer;
  } cases[] = {
      {"Phone", "10.00", "If the 2 debits(s) to Phone were in the amount of $10.00, you would have: $130.00 in your account."},
      {"Phone", "10", "If the 2 debits(s) to Phone were in the amount of $10, you would have: $130.00 in your account."},
      {"phone", "10.00", "There are no checks made out to: phone. Please check the spelling and capitalization."},
      // Typed text is put in place, never read as a pattern.
      {"%s%i", "1.00", "There are no checks made out to: %s%i. Please check the spelling and capitalization."},
  };
  for (const Case& c : cases) {
    dialog.texts[kWhatIfPayee] = c.payee;
    dialog.texts[kWhatIfDebitAmount] = c.amount;
    EXPECT_EQ(Ask(kWhatIfDebitFigure), c.answer);
  }
  // Added after the logic was built, yet counted: the entries are read when the question is asked.
  // The withdrawal's own 100 cents give way to the $10.00 asked about, so the balance is 15000 - 3
  // * 1000.
  Append(entries, MakeEntry(0, kAtmWithdrawal, "", "1", "6", "1998", "Phone", "100"));
  dialog.texts[kWhatIfPayee] = "Phone";
  dialog.texts[kWhatIfDebitAmount] = "10.00";
  EXPECT_EQ(Ask(kWhatIfDebitFigure),
            "If the 3 debits(s) to Phone were in the amount of $10.00, you would have: $120.00 in your account.");
  EXPECT_TRUE(dialog.messages.empty());
}

TEST_F(WhatIfTest, TheDepositQuestionAndRefusedInput) {
  dialog.texts[kWhatIfDepositAmount] = "0";
  // With the deposit at nothing, $100.00 less the checks of $20.00 and $30.00 leaves $50.00. The
  // two credits added next raise that by $1.00 and $2.00, while the count stays at 1.
  EXPECT_EQ(Ask(kWhatIfDepositFigure), "If all 1 deposits were in the amount of: $0, your balance would be $50.00.");
  // Interest and other credits keep their own amounts: only deposits are counted.
  Append(entries, MakeEntry(0, kInterest, "", "1", "6", "1998", "Bank", "100"));
  Append(entries, MakeEntry(0, kOtherIncrease, "", "1", "7", "1998", "Gift", "200"));
  EXPECT_EQ(Ask(kWhatIfDepositFigure), "If all 1 deposits were in the amount of: $0, your balance would be $53.00.");

  struct Case {
    int button, box;
    std::string text, message;
    int focus;
  } cases[] = {
      {kWhatIfDepositFigure, kWhatIfDepositAmount, "12.5",
       "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure "
       "it is in the correct place.",
       kWhatIfDepositAmount},
      {kWhatIfDebitFigure, kWhatIfPayee, "", "Need More Information: Please enter or select comments.", kWhatIfPayee},
      {kWhatIfDebitFigure, kWhatIfDebitAmount, "$5",
       "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure "
       "it is in the correct place.",
       kWhatIfDebitAmount},
  };
  dialog.texts[kWhatIfPayee] = "Phone";
  for (const Case& c : cases) {
    // Putting the old text back keeps one bad box per case; without it the empty payee would still
    // be there when the "$5" amount is tried.
    std::string kept = dialog.texts[c.box];
    dialog.texts[c.box] = c.text;
    // Clears the focus left by the case before, so a refusal that failed to move it would be
    // noticed.
    dialog.focus = 0;
    Ask(c.button);
    EXPECT_EQ(dialog.LastMessage(), c.message);
    EXPECT_EQ(dialog.focus, c.focus);
    dialog.texts[c.box] = kept;
  }
  Ask(kWhatIfHelp);
  EXPECT_EQ(dialog.helpContext, 600);
  Ask(kWhatIfQuit);
  EXPECT_TRUE(dialog.ended);
}

// Each amount fits in a signed 32-bit integer, but the total of 8300000000 does not; the first
// deposit alone brings the sum to 4100000000.
TEST(WhatIfWalk, BalancesBeyondThirtyTwoBitsAreExact) {
  DLL<Entry> entries;
  for (int i = 0; i < 3; ++i) Append(entries, MakeEntry(0, kDeposit, "", "1", "2", "1998", "Pay", "2000000000"));
  WhatIfAnswer answer = WhatIfDeposits(2000000000, entries, 2100000000);
  EXPECT_EQ(answer.balance, int64_t{2000000000} + 3 * int64_t{2100000000});
  // The "%i" put in for %s is not filled again, and the lone percent sign at the end stays.
  EXPECT_EQ(FillPlaceholders("%i of %s, 100%", {"3", "%i"}), "3 of %i, 100%");
}

}  // namespace
