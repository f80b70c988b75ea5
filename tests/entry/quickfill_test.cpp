/*
 * Checks how the comment box suggests comments and how a chosen comment fills the rest of a new
 * entry. The fixture's entries feed a comment index; typed text is matched against that index and
 * the standard comments, and the best match completes the text. Leaving the box, or confirming
 * from within it, then copies type and amount from the latest entry with that comment. The last
 * test runs the same logic for a payment, which arrives with its fields already filled.
 */
#include "entry/quickfill.h"

#include <gtest/gtest.h>

#include "entry/entrydialog.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

const CalendarDate kToday{4, 7, 1998};

// An account with repeated payees, some comments that say nothing, and
// standard comments that overlap its own.
class QuickFillTest : public ::testing::Test {
 protected:
  // The list is deliberately not in date order. Groceries appears twice with the later entry, 3/7
  // at 54.20, second, so taking the first one found would give 19.99.
  QuickFillTest() {
    Append(entries, MakeEntry(0, kDebitCard, "none", "1", "9", "1998", "Groceries", "1999"));
    Append(entries, MakeEntry(0, kDebitCard, "none", "3", "7", "1998", "Groceries", "5420"));
    Append(entries, MakeEntry(0, kDeposit, "none", "2", "2", "1998", "Gas refund", "300"));
    Append(entries, MakeEntry(0, kCheck, "1043", "1", "2", "1998", "GROUND rent", "70000"));
    Append(entries, MakeEntry(0, kAtmWithdrawal, "none", "4", "4", "1999", "none", "100"));
    Append(entries, MakeEntry(0, kCheck, "1044", "4", "5", "1999", "voided", "000"));
    Append(entries, MakeEntry(0, kOtherDebit, "none", "1", "1", "1997", "Thirty characters long comment", "1"));
    for (const char* text : {"Gifts", "groceries", "none", "Garden"}) {
      Comments comment{};
      SetField(comment.text, text);
      standard.InsertAfter(standard.count, comment);
    }
    // Needed after the entries are in place, as suggestions and fills look comments up in the
    // index.
    index.Sync(entries);
  }
  void OpenAdd() {
    flow.addMode = true;
    flow.introPending = true;
    logic.OnInit(dialog);
  }
  // What the combo box does as the user types: its new text, then the logic.
  void Key(const std::string& text) {
    dialog.texts[kEntryComment] = text;
    logic.OnTextChanged(dialog, kEntryComment);
  }

  DLL<Entry> entries;
  DLL<Comments> standard;
  CommentIndex index;
  EntryFlow flow;
  Settings settings;
  FakeDialog dialog;
  // Declared after the members it is given, which are initialized in the order of declaration.
  EntryDialogLogic logic{flow, entries, index, settings, standard, kToday};
};

using Offered = std::vector<std::string>;

}  // namespace

TEST_F(QuickFillTest, MatchesAreAccountCommentsByDateThenStandardOnes) {
  struct Case {
    const char* typed;
    Offered matches;
    const char* shown;
  };
  // Account comments come newest first: 3/7, 2/2, then 1/2. The standard "groceries" is not
  // offered beside the account's Groceries, since case is ignored. "none" and "voided" are not
  // offered, and empty text lists everything but completes nothing.
  const Case cases[] = {
      {"G", {"Groceries", "Gas refund", "GROUND rent", "Gifts", "Garden"}, "Groceries"},
      {"gr", {"Groceries", "GROUND rent"}, "groceries"},  // the typed letters stay as typed
      {"GROC", {"Groceries"}, "GROCeries"},
      {"Groceries", {"Groceries"}, "Groceries"},
      {"Groceriesx", {}, "Groceriesx"},
      {"gi", {"Gifts"}, "gifts"},
      {"n", {}, "n"},
      {"VOID", {}, "VOID"},
      {"Thirty characters long comment", {"Thirty characters long comment"}, "Thirty characters long comment"},
      {"Thirty characters long commenx", {}, "Thirty characters long commenx"},
      {"", {"Groceries", "Gas refund", "GROUND rent", "Thirty characters long comment", "Gifts", "Garden"}, ""},
  };
  for (const Case& c : cases) {
    Offered matches = CommentMatches(index, standard, c.typed);
    EXPECT_EQ(matches, c.matches) << c.typed;
    EXPECT_EQ(CompleteComment(c.typed, matches), c.shown) << c.typed;
  }
  // A cap of 1 keeps Groceries and drops the other two account comments. It does not limit the
  // standard ones, so Gifts and Garden still follow.
  EXPECT_EQ(CommentMatches(index, standard, "g", 1), (Offered{"Groceries", "Gifts", "Garden"}))
      << "the cap leaves out account comments, and never lists them again as standard ones";
}

TEST_F(QuickFillTest, TypingCompletesAndBackspaceKeepsWhatIsLeft) {
  OpenAdd();
  EXPECT_EQ(dialog.focus, kEntryCheckNumber);
  settings.startInComment = 1;
  OpenAdd();
  EXPECT_EQ(dialog.focus, kEntryComment) << "the option starts each new entry in the comment box";
  EXPECT_EQ(dialog.lists[kEntryComment].front(), "Groceries") << "the account's comments are offered at once";
  Key("G");
  Key("Gr");
  EXPECT_EQ(dialog.texts[kEntryComment], "Groceries");
  EXPECT_EQ(dialog.selectedFrom[kEntryComment], 2) << "the part not typed is selected";
  EXPECT_EQ(dialog.lists[kEntryComment], (Offered{"Groceries", "GROUND rent"}));
  // The same text twice means nothing was added, so it is not completed again. Otherwise Backspace
  // could never remove the suggested part.
  Key("Gr");  // Backspace or Delete took the selected part
  EXPECT_EQ(dialog.texts[kEntryComment], "Gr");
  Key("G");
  EXPECT_EQ(dialog.texts[kEntryComment], "G");
  // Longer than the G before it, so completion starts again and the selection begins after the
  // third letter.
  Key("Gro");  // a paste of two letters completes as typing does
  EXPECT_EQ(dialog.texts[kEntryComment], "Groceries");
  EXPECT_EQ(dialog.selectedFrom[kEntryComment], 3);
}

TEST_F(QuickFillTest, LeavingTheCommentFillsANewEntryFromTheLatestWithIt) {
  // Each case a new entry in the add flow; the modify flow follows.
  settings.clearedDefault[0] = 0;  // Check
  settings.clearedDefault[2] = 1;  // Debit Card
  struct Case {
    const char* comment;
    const char* typedAmount;  // "" when none
    int chosenButton;         // 0 when none
    const char* amount;       // after leaving the comment
    int checked;              // the type button checked afterwards, 0 for none
    const char* checkNumber;
    bool cleared;
  };
  // Ground rent is a check, so it gets the number after 1044 and not its old 1043. An amount or a
  // type already entered stops the whole fill: with 12 typed, no type is checked either. "none"
  // fills nothing although an entry has that comment.
  const Case cases[] = {
      {"Groceries", "", 0, "54.20", kButtonDebitCard, "none", true},
      {"groceries", "", 0, "54.20", kButtonDebitCard, "none", true},
      {"Ground rent", "", 0, "700.00", kButtonCheck, "1045", false},  // the next check number
      {"Groceries", "12", 0, "12", 0, "", true},                       // a typed amount stays
      {"Groceries", "", kButtonDeposit, "", kButtonDeposit, "none", false},  // so does a chosen type
      {"Fresh payee", "", 0, "", 0, "", true},
      {"none", "", 0, "", 0, "", true},
  };
  for (const Case& c : cases) {
    // The logic object is kept between cases, so OnInit must also clear what it remembers of the
    // previous dialog.
    dialog = FakeDialog();
    flow.workingEntry = entries.Get(1);
    OpenAdd();
    if (c.chosenButton != 0) logic.OnCommand(dialog, c.chosenButton);
    // Set after the button is pressed, because a type button can write into these fields itself.
    dialog.texts[kEntryAmount] = c.typedAmount;
    dialog.texts[kEntryComment] = c.comment;
    logic.OnFocusLost(dialog, kEntryComment);
    EXPECT_EQ(dialog.texts[kEntryAmount], c.amount) << c.comment;
    for (int button : {kButtonCheck, kButtonDebitCard, kButtonDeposit})
      EXPECT_EQ(dialog.checks[button], button == c.checked) << c.comment << " " << button;
    EXPECT_EQ(dialog.texts[kEntryCheckNumber], c.checkNumber) << c.comment;
    EXPECT_EQ(dialog.checks[kEntryCleared], c.cleared) << c.comment;
  }
  EXPECT_EQ(dialog.texts[kEntryDescription].rfind("To help you", 0), 0u) << "nothing filled: nothing said";

  dialog = FakeDialog();
  OpenAdd();
  dialog.texts[kEntryComment] = "Gro";
  Key("Gro");
  logic.OnFocusLost(dialog, kEntryComment);
  // Completion turned Gro into Groceries, and the date named is that of the later of its two
  // entries.
  EXPECT_EQ(dialog.texts[kEntryDescription], "Filled from 3/7/98: Debit Card 54.20");
  EXPECT_EQ(dialog.focus, kEntryAmount);
  EXPECT_EQ(dialog.selectedText, kEntryAmount) << "the filled amount is selected, to be typed over";

  // Modify: nothing is filled.
  dialog = FakeDialog();
  flow.addMode = false;
  flow.workingEntry = MakeEntry(0, kDeposit, "none", "1", "1", "1998", "Pay", "100");
  logic.OnInit(dialog);
  // Emptied so that a fill would be visible.
  dialog.texts[kEntryAmount] = "";
  dialog.texts[kEntryComment] = "Groceries";
  logic.OnFocusLost(dialog, kEntryComment);
  EXPECT_EQ(dialog.texts[kEntryAmount], "");
  EXPECT_TRUE(dialog.checks[kButtonDeposit]);
}

TEST_F(QuickFillTest, EnterPressedInTheCommentBoxFillsAndAddsTheEntry) {
  flow.workingEntry = entries.Get(1);
  OpenAdd();
  Key("Gr");
  logic.OnCommand(dialog, kEntryOk);  // Alt+E: the box keeps the focus
  ASSERT_TRUE(dialog.ended) << dialog.LastMessage();
  // The date comes from the entry the flow began with, 1 9 1998, but the amount from the latest
  // Groceries entry, 54.20.
  EXPECT_EQ(FormatEntryLine(flow.workingEntry), "none 1 9 1998 9 Groceries UnCleared DebitCard 5420");
}

// A payment from a reminder: one run of the dialog on its comment, due date
// and amount, with the type of the latest entry with that comment.
TEST_F(QuickFillTest, PaymentOpensOnTheRemindersFieldsAndAddsOneEntry) {
  struct Case {
    const char* comment;
    const char* amount;
    bool ok;
    int checked;
    const char* checkNumber;
    const char* added;  // the line added, "" for none
  };
  // The order matters. Water bill is new in the second case and becomes a check numbered 1045.
  // That entry is in the list by the third case, so the number offered there is 1046.
  const Case cases[] = {
      {"Groceries", "45.10", true, kButtonDebitCard, "none", "none 3 12 1999 9 Groceries Cleared DebitCard 4510"},
      {"Water bill", "20.00", true, kButtonCheck, "1045", "1045 3 12 1999 10 Water bill UnCleared Check 2000"},
      {"Water bill", "", false, kButtonCheck, "1046", ""},
  };
  settings.clearedDefault[2] = 1;
  for (const Case& c : cases) {
    Entry payment = EmptyEntry();
    SetField(payment.comment, c.comment);
    SetField(payment.month, "3");
    SetField(payment.day, "12");
    SetField(payment.year, "1999");
    int32_t before = entries.count;
    // Kept outside the callback so that the fields can be read after the flow has returned.
    FakeDialog shown;
    // The amount travels as text beside the entry, and the callback runs the real logic once,
    // ending in Enter or Quit.
    bool added = AddPayment(flow, entries, index, payment, c.amount, [&](EntryFlow& f, const DLL<Entry>& list) {
      EntryDialogLogic run(f, list, index, settings, standard, kToday);
      run.OnInit(shown);
      if (c.ok) run.OnCommand(shown, kEntryOk);
      else run.OnCommand(shown, kIdCancel);
    });
    EXPECT_EQ(shown.texts[kEntryComment], c.comment);
    EXPECT_EQ(shown.texts[kEntryAmount], c.amount);
    EXPECT_EQ(shown.texts[kEntryMonth] + "/" + shown.texts[kEntryDay] + "/" + shown.texts[kEntryYear], "3/12/99");
    EXPECT_TRUE(shown.checks[c.checked]) << c.comment;
    EXPECT_EQ(shown.texts[kEntryCheckNumber], c.checkNumber) << c.comment;
    EXPECT_TRUE(shown.messages.empty()) << "Quit asks nothing: " << shown.LastMessage();
    EXPECT_EQ(added, c.ok);
    EXPECT_EQ(entries.count, before + (c.ok ? 1 : 0));
    if (c.ok) {
      // The new entry is at the front of the list. Debit Card is Cleared because of the default
      // set above.
      EXPECT_EQ(FormatEntryLine(entries.Get(1)), c.added);
    }
    EXPECT_FALSE(flow.payment) << "the next Add Entries is an ordinary one";
  }
}
