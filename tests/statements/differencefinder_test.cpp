// Find the Difference: each kind of mistake in a real month's reconcile is
// among the causes listed, and choosing a cause puts it right.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "statements/differencefinder.h"
#include "statements/importapply.h"
#include "statements/matcher.h"
#include "tests/model/testsupport.h"

namespace {

// October 1998 of a household: September cleared, October's entries, a few
// of November; the statement holds every October entry but checks 1061 and
// 1062, which had not reached the bank.
struct Month {
  // Tests build a Reconciliation on this window and later edit the entries behind it, so the month
  // has to be declared before the reconciliation and outlive it.
  AccountWindow account;
  // In cents, as FillMonth works it out from the entries themselves. Reconciliation::Difference
  // measures the ticked lines against it.
  Cents statementBalance = 0;
};

// Fills an empty month. The seed drives only the amounts; dates, types, payees and check numbers
// are fixed, so tests can look up "School" or check 1061 under any seed. The account ends with 44
// entries: 9 of September, 33 of October and 2 of November.
void FillMonth(Month& month, unsigned seed) {
  std::mt19937 random(seed);
  // MakeEntry takes amounts as text in whole cents, so cents(1500, 14000) gives between "1500" and
  // "14000", that is 15.00 to 140.00.
  auto cents = [&random](int low, int high) { return std::to_string(std::uniform_int_distribution<int>(low, high)(random)); };
  AccountWindow& account = month.account;
  account.startingBalance = 184215;
  for (int day = 2; day <= 30; day += 4)
    Append(account.entries, MakeEntry(1, kDebitCard, "none", "9", std::to_string(day), "1998", "Groceries", cents(1500, 14000)));
  Append(account.entries, MakeEntry(1, kDeposit, "none", "9", "15", "1998", "Pay", "212040"));
  // Rent takes 1040 and the ten days divisible by 3 take 1041 to 1050, so the counter never runs
  // into 1061 and 1062, which are added by hand below.
  int check = 1040;
  const char* payees[] = {"Groceries", "Gas", "Pharmacy", "Hardware", "Lunch", "Books"};
  for (int day = 1; day <= 31; ++day) {
    std::string d = std::to_string(day);
    if (day == 1) Append(account.entries, MakeEntry(0, kCheck, std::to_string(check++), "10", d, "1998", "Rent", "95000"));
    if (day == 2 || day == 16) Append(account.entries, MakeEntry(0, kDeposit, "none", "10", d, "1998", "Pay", "212040"));
    if (day == 5) Append(account.entries, MakeEntry(0, kAutomaticWithdrawal, "none", "10", d, "1998", "Power", cents(6000, 12000)));
    if (day == 31) Append(account.entries, MakeEntry(0, kInterest, "none", "10", d, "1998", "", cents(50, 400)));
    if (day == 20) Append(account.entries, MakeEntry(0, kAtmWithdrawal, "none", "10", d, "1998", "Cash", "6000"));
    if (day % 2 == 0) Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", d, "1998", payees[day % 6], cents(300, 9000)));
    if (day % 3 == 0) Append(account.entries, MakeEntry(0, kCheck, std::to_string(check++), "10", d, "1998", payees[(day + 1) % 6], cents(1000, 25000)));
  }
  // The comments "School" and "Doctor" occur nowhere else in the month. The "ticked wrongly"
  // mistake finds these two lines by them.
  Append(account.entries, MakeEntry(0, kCheck, "1061", "10", "30", "1998", "School", "4500"));
  Append(account.entries, MakeEntry(0, kCheck, "1062", "10", "31", "1998", "Doctor", cents(2000, 9000)));
  // The November entries are uncleared and outside month "10", so neither step of the balance
  // below counts them. The second repeats the amount of October's pay.
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "11", "2", "1998", "Groceries", "4312"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "11", "2", "1998", "Pay", "212040"));
  // Only September is marked cleared so far, so this gives the starting balance plus September.
  // The loop then adds October by each entry's signed effect, which makes the balance agree with
  // exactly the lines TickStatement ticks.
  month.statementBalance = AccountClearedBalance(account.entries, account.startingBalance);
  // Entry positions run from 1 to count inclusive, while reconciliation lines are counted from 0.
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    std::string check(entry.checkNumber);
    if (std::string(entry.month) == "10" && check != "1061" && check != "1062") month.statementBalance += ClearedEffect(entry);
  }
}

// The statement's entries ticked, as a careful user leaves them.
void TickStatement(Reconciliation& reconciliation) {
  // Toggle flips a line, so this expects a reconciliation in which nothing is ticked yet; a second
  // call would untick everything again.
  for (int line = 0; line < reconciliation.Count(); ++line) {
    std::string check(reconciliation.At(line).checkNumber);
    if (check != "1061" && check != "1062") reconciliation.Toggle(line);
  }
}

// Finds the line with this comment, skipping the first nth that match. The && lets nth count down
// only on a matching comment, so nth 0 gives the first match and 1 the second. Answers -1 when
// there are too few.
int LineOf(const Reconciliation& reconciliation, const std::string& comment, int nth = 0) {
  for (int line = 0; line < reconciliation.Count(); ++line)
    if (reconciliation.At(line).comment == comment && nth-- == 0) return line;
  return -1;
}

// What was done wrong, and the cause that names it.
struct Mistake {
  // Kept in ascending order, because Lists sorts only the toggles of the cause it compares with.
  std::vector<int> toggles;  // lines the user ticked or unticked wrongly
  // A position in the account, counted from 1, not a line of the reconciliation; 0 means that no
  // entry was mistyped.
  int32_t correct = 0;       // the entry entered wrongly
  // A copy taken before the change, which AfterChoosing puts back.
  Entry right{};
};

// A cause counts only if it names the same entry and exactly the same set of lines; a cause with
// one line more or less does not match. The order of its toggles does not matter, since a sorted
// copy is compared. The amount that a correction suggests is not looked at here.
bool Lists(const DifferenceCauses& found, const Mistake& mistake) {
  for (const DifferenceCause& cause : found.causes) {
    std::vector<int> toggles = cause.toggles;
    std::sort(toggles.begin(), toggles.end());
    if (cause.correct == mistake.correct && toggles == mistake.toggles) return true;
  }
  return false;
}

// Changes the entry at `line` in the account as it was mistyped; the
// reconciliation reads it again.
Mistake Mistype(Month& month, Reconciliation& reconciliation, int line, const std::function<void(Entry&)>& change) {
  Mistake mistake;
  // Turns the line into the entry's position, which is what Replace needs and what a cause's
  // correct field holds.
  mistake.correct = reconciliation.Position(line);
  mistake.right = month.account.entries.Get(mistake.correct);
  Entry wrong = mistake.right;
  change(wrong);
  month.account.entries.Replace(mistake.correct, wrong);
  // The date is the same as before; the call is there for the rereading. The tests rely on the
  // ticks surviving it, since otherwise the difference would be that of the whole month and not of
  // one entry.
  reconciliation.SetEndDate({1998, 10, 31});
  return mistake;
}

// One way to go wrong: make commits the mistake in the month or the reconciliation and returns the
// description by which Lists recognises its cause.
struct Kind {
  const char* name;
  std::function<Mistake(Month&, Reconciliation&, std::mt19937&)> make;
};

// Picks evenly among the lines in the wanted tick state. Lines without effect on the balance are
// passed over, because a mistake on one would leave the difference at 0. At least one line must
// qualify, since size() - 1 wraps round on an empty list.
int AnyLine(const Reconciliation& reconciliation, std::mt19937& random, bool ticked) {
  std::vector<int> lines;
  for (int line = 0; line < reconciliation.Count(); ++line)
    if (reconciliation.Ticked(line) == ticked && ClearedEffect(reconciliation.At(line)) != 0) lines.push_back(line);
  return lines[std::uniform_int_distribution<size_t>(0, lines.size() - 1)(random)];
}

// Draws until the set holds `how` different lines, as the set drops repeats; with fewer qualifying
// ticked lines the loop would not end. Toggling waits until the drawing is over, so each draw sees
// the same ticks. The set also yields the ascending order that Lists expects.
std::vector<int> Untick(Reconciliation& reconciliation, std::mt19937& random, int how) {
  std::set<int> lines;
  while (static_cast<int>(lines.size()) < how) lines.insert(AnyLine(reconciliation, random, true));
  for (int line : lines) reconciliation.Toggle(line);
  return {lines.begin(), lines.end()};
}

// Built once and shared by the tests. The property test picks by index, so adding or moving a kind
// changes which mistake a given seed makes.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"not ticked", [](Month&, Reconciliation& r, std::mt19937& g) { return Mistake{Untick(r, g, 1)}; }},
      {"ticked wrongly",
       [](Month&, Reconciliation& r, std::mt19937& g) {
         // These are the two lines TickStatement leaves alone, so the toggle ticks something the
         // statement does not hold.
         int line = LineOf(r, g() % 2 ? "School" : "Doctor");
         r.Toggle(line);
         return Mistake{{line}};
       }},
      {"wrong sign",
       [](Month& m, Reconciliation& r, std::mt19937& g) {
         // The amount stays and only the direction turns, so the difference is twice the amount: a
         // withdrawal of 25.00 entered as an increase counts +2500 instead of -2500, and the
         // difference is -5000.
         return Mistype(m, r, AnyLine(r, g, true), [](Entry& e) { e.type = IsDebit(e.type) ? kOtherIncrease : kOtherDebit; });
       }},
      {"digits swapped",
       [](Month& m, Reconciliation& r, std::mt19937& g) {
         // Draws again until a swap changes the number. Some amounts have no usable swap, such as
         // the "6000" of Cash, so a new line is drawn each time too.
         for (;;) {
           int line = AnyLine(r, g, true);
           std::string amount = r.At(line).amount;
           // i is any digit but the last and j any digit after it, so the two need not be
           // neighbours. With "2534" and i = 1, j is 2 or 3. The amount needs two digits or more;
           // the smallest in the month is "50".
           size_t i = g() % (amount.size() - 1), j = i + 1 + g() % (amount.size() - 1 - i);
           // Equal digits would leave the amount as it was, and a zero brought to the front would
           // shorten the number instead of swapping two of its digits.
           if (amount[i] == amount[j] || (i == 0 && amount[j] == '0')) continue;
           return Mistype(m, r, line, [i, j](Entry& e) { std::swap(e.amount[i], e.amount[j]); });
         }
       }},
      {"decimal point",
       [](Month& m, Reconciliation& r, std::mt19937& g) {
         // The point one or two places off: 25.34 typed as 253.40 or 2534.00,
         // or 25.30 as 2.53.
         unsigned how = g() % 3;
         // how 0 appends one zero and how 1 appends two, making 2534 into 25340 or 253400.
         return Mistype(m, r, AnyLine(r, g, true), [how](Entry& e) {
           std::string amount = e.amount;
           // how 2 drops a final zero, 2530 becoming 253. If the amount ends in another digit
           // there is none to drop, and the else branch appends one zero as for how 0.
           if (how == 2 && amount.back() == '0') SetField(e.amount, amount.substr(0, amount.size() - 1));
           else SetField(e.amount, amount + (how == 1 ? "00" : "0"));
         });
       }},
      {"two not ticked", [](Month&, Reconciliation& r, std::mt19937& g) { return Mistake{Untick(r, g, 2)}; }},
      {"three not ticked", [](Month&, Reconciliation& r, std::mt19937& g) { return Mistake{Untick(r, g, 3)}; }},
  };
  return kinds;
}

// Puts the mistake right as choosing its cause would, and answers the new
// difference.
Cents AfterChoosing(Month& month, Reconciliation& reconciliation, const DifferenceCause& cause, const Mistake& mistake) {
  // Toggling is its own inverse, so the same call ticks a forgotten line and unticks a wrong one.
  for (int line : cause.toggles) reconciliation.Toggle(line);
  if (cause.correct != 0) {
    // Puts back the entry kept by Mistype and not an amount read from the cause, so a balance of 0
    // shows that the right entry was named.
    month.account.entries.Replace(cause.correct, mistake.right);
    reconciliation.SetEndDate({1998, 10, 31});
  }
  return reconciliation.Difference(month.statementBalance);
}

// Each kind gets a fresh month with the same fixed seeds, so mistakes do not add up and a failure
// can be repeated.
TEST(FindTheDifference, EachKindOfMistakeInARealMonthIsListedAndChoosingItBalances) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Month month;
    FillMonth(month, 7);
    ASSERT_GE(month.account.entries.count, 40);
    Reconciliation reconciliation(month.account);
    reconciliation.SetEndDate({1998, 10, 31});
    TickStatement(reconciliation);
    // The month has to balance before the mistake is made; only then is the later difference due
    // to the mistake alone.
    ASSERT_EQ(reconciliation.Difference(month.statementBalance), 0);
    std::mt19937 random(11);
    Mistake mistake = kind.make(month, reconciliation, random);
    Cents difference = reconciliation.Difference(month.statementBalance);
    ASSERT_NE(difference, 0);
    DifferenceCauses found = FindDifferenceCauses(reconciliation, difference);
    ASSERT_FALSE(found.causes.empty());
    // Wraps each cause in a result of its own, so that Lists can judge it alone and find_if can
    // give its place in the list.
    auto cause = std::find_if(found.causes.begin(), found.causes.end(),
                              [&mistake](const DifferenceCause& c) { return Lists({{c}}, mistake); });
    // Has to stop the test, because cause is dereferenced below. front() in the message can be
    // read since the list was found not empty.
    ASSERT_NE(cause, found.causes.end()) << found.causes.front().text;
    // Most likely first: only causes of its own kind before it.
    for (auto before = found.causes.begin(); before != cause; ++before)
      EXPECT_TRUE((before->correct != 0) == (mistake.correct != 0) && before->toggles.size() == mistake.toggles.size())
          << before->text;
    EXPECT_EQ(AfterChoosing(month, reconciliation, *cause, mistake), 0);
  }
}

// Any month, any one mistake: its cause is listed, and every cause that
// ticks or unticks lines balances the reconcile.
TEST(FindTheDifference, PropertyOneRandomMistakeIsAlwaysListed) {
  // The seed starts two separate generators, one inside FillMonth and one for the mistake, so the
  // seed in a failure message is enough to repeat the case.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Month month;
    FillMonth(month, seed);
    Reconciliation reconciliation(month.account);
    reconciliation.SetEndDate({1998, 10, 31});
    TickStatement(reconciliation);
    std::mt19937 random(seed);
    const Kind& kind = Kinds()[random() % Kinds().size()];
    Mistake mistake = kind.make(month, reconciliation, random);
    Cents difference = reconciliation.Difference(month.statementBalance);
    DifferenceCauses found = FindDifferenceCauses(reconciliation, difference);
    ASSERT_TRUE(Lists(found, mistake)) << "seed " << seed << ", " << kind.name;
    for (const DifferenceCause& cause : found.causes) {
      // What choosing the cause would add to the ticked total: an unticked line brings its effect
      // in and a ticked one takes it out. An unticked check of 25.00 moves it by -2500, and a
      // ticked one by 2500.
      Cents moved = 0;
      for (int line : cause.toggles)
        moved += reconciliation.Ticked(line) ? -ClearedEffect(reconciliation.At(line)) : ClearedEffect(reconciliation.At(line));
      // Corrections are left out, since they change an entry and not the ticks, so their toggles
      // say nothing about the amount.
      if (cause.correct == 0) {
        EXPECT_EQ(moved, difference) << "seed " << seed << ": " << cause.text;
      }
    }
  }
}

// Pins the exact wording of the first cause. The uncleared check and ATM withdrawal are there to
// be ticked, the cleared refund and deposit to be corrected.
TEST(FindTheDifference, NamesTheEntryAndWhatChoosingDoes) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kCheck, "1043", "3", "7", "1998", "Groceries", "2500"));
  Append(account.entries, MakeEntry(0, kAtmWithdrawal, "none", "3", "9", "1998", "", "4000"));
  Append(account.entries, MakeEntry(1, kOtherIncrease, "none", "3", "10", "1998", "Refund", "1234"));
  Append(account.entries, MakeEntry(1, kDeposit, "none", "3", "12", "1998", "Pay", "8000"));
  Append(account.entries, MakeEntry(0, kCheck, "1020", "1", "15", "1998", "Old", "1500"));
  Reconciliation reconciliation(account);
  reconciliation.SetEndDate({1998, 3, 31});
  struct Case {
    Cents difference;
    std::string first;
  };
  // The sums behind the cases: -6500 is -2500 and -4000 together; -2468 is twice 12.34, for an
  // increase that should have been a debit; -7200 is 800 - 8000; and 900 is 2134 - 1234, the first
  // two digits swapped.
  const Case cases[] = {
      {-2500, "Tick check 1043 of 25.00, 3/7/98, Groceries"},
      {-6500, "Tick check 1043 of 25.00, 3/7/98, Groceries; tick ATM withdrawal of 40.00, 3/9/98"},
      {-2468, "Correct other increase of 12.34, 3/10/98, Refund: entered as a deposit, the statement probably shows a withdrawal"},
      {-7200, "Correct deposit of 80.00, 3/12/98, Pay: the statement probably shows 8.00"},
      {900, "Correct other increase of 12.34, 3/10/98, Refund: the statement probably shows 21.34"},
  };
  for (const Case& c : cases) {
    DifferenceCauses found = FindDifferenceCauses(reconciliation, c.difference);
    ASSERT_FALSE(found.causes.empty()) << c.first;
    EXPECT_EQ(found.causes.front().text, c.first);
  }
  // Nothing: check 1020 is older than the statement's month, and 123.40
  // would take the refund's sign too.
  for (Cents nothing : {-5500, -13574}) {
    DifferenceCauses found = FindDifferenceCauses(reconciliation, nothing);
    // The message is put together only when the check fails, and then the list has a front to
    // read.
    EXPECT_TRUE(found.causes.empty()) << nothing << ": " << found.causes.front().text;
    EXPECT_FALSE(found.more);
  }
  reconciliation.Toggle(0);
  EXPECT_EQ(FindDifferenceCauses(reconciliation, 2500).causes.front().text, "Untick check 1043 of 25.00, 3/7/98, Groceries");
  EXPECT_TRUE(FindDifferenceCauses(reconciliation, 0).causes.empty());
}

// Pay typed by hand on the 14th (as 5.00 too); the statement's line of the
// 20th cleared nothing and was added. Ticking the hand entry too counts the
// pay twice; a gift of the same amount, further off, is only listed.
TEST(FindTheDifference, AnEntryThatAnImportedLineAddedAgain) {
  // With "500" the hand entry is one decimal place off the statement's 50.00, and it must still be
  // recognised as the same pay.
  for (const char* typed : {"5000", "500"}) {
    AccountWindow account;
    Append(account.entries, MakeEntry(0, kDeposit, "none", "3", "14", "1998", "Pay", typed));
    Append(account.entries, MakeEntry(0, kDeposit, "none", "3", "31", "1998", "Gift", typed));
    // The 20th is six days after the hand entry and eleven before the gift, both outside the
    // matcher's five days, so the line arrives as an entry of its own.
    StatementLine line{MakeEntry(1, kDeposit, "none", "3", "20", "1998", "PAYROLL", "5000"), 0};
    ApplyImport(account, {line}, MatchStatement(account.entries, {line}), {}, nullptr);
    ASSERT_EQ(account.importAdded.size(), 1u) << typed;
    Reconciliation reconciliation(account);
    reconciliation.SetEndDate({1998, 3, 31});
    ASSERT_STREQ(reconciliation.At(0).comment, "Pay");
    reconciliation.TickAll();
    Cents cents = ReadNumber(typed);
    // One deposit of this amount too many is ticked, so the total has to fall by it and the
    // difference is negative.
    DifferenceCauses found = FindDifferenceCauses(reconciliation, -cents);
    ASSERT_GE(found.causes.size(), 2u);
    EXPECT_EQ(found.causes[0].text, "Untick deposit of " + FormatCents(cents) +
                                        ", 3/14/98, Pay: the imported statement line deposit of 50.00, 3/20/98, PAYROLL "
                                        "cleared nothing, so this may be the same entry twice");
    EXPECT_EQ(found.causes[0].toggles, std::vector<int>{0});
    EXPECT_EQ(found.causes[1].text, "Untick deposit of " + FormatCents(cents) + ", 3/31/98, Gift");
  }
}

TEST(FindTheDifference, MisTypedAmounts) {
  struct Case {
    Cents amount, probable;
    bool mistyped;
  };
  // An amount counts as mistyped if one swap of two digits, neighbours or not, or a shift by one
  // or two places leads to the other: 2534 to 3524 swaps the 2 and the 3. It does not if a digit
  // other than 0 is lost (253), three digits move (5432), one digit changes (2535) or the amounts
  // are equal.
  const Case cases[] = {{2534, 2354, true}, {2534, 5234, true}, {2534, 2543, true}, {2500, 250, true},
                        {250, 25000, true}, {2534, 2534, false}, {2534, 3524, true}, {2534, 25340, true},
                        {2534, 253, false}, {2534, 5432, false}, {2534, 2535, false}, {1, 10, true}, {0, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(MisTypedAmount(c.amount, c.probable), c.mistyped) << c.amount << " " << c.probable;
}

// A register never cleared: a month of thousands of uncleared entries of a
// few amounts. The search stops at its bound and says so.
TEST(FindTheDifference, TheSearchIsBoundedAndSaysWhenItStopped) {
  AccountWindow account;
  for (int i = 0; i < 3000; ++i)
    Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", std::to_string(1 + i % 28), "1998", "Fare", std::to_string(275 + i % 7)));
  Reconciliation reconciliation(account);
  reconciliation.SetEndDate({1998, 10, 31});
  // Each entry is an unticked debit, so ticking can only lower the total and nothing makes up +3
  // cents. The search would have to try them all, and the limit of 1000 cuts it short: nothing
  // found, but more is set.
  DifferenceCauses found = FindDifferenceCauses(reconciliation, 3, 1000);
  EXPECT_TRUE(found.more);
  EXPECT_TRUE(found.causes.empty());
  // -826 takes exactly three entries, such as 275 + 275 + 276: two come to 562 at most and four to
  // 1100 at least. Far more such triples exist than the list may hold, so it fills up to
  // kMostCauses and more is set.
  found = FindDifferenceCauses(reconciliation, -826);
  EXPECT_EQ(found.causes.size(), kMostCauses);
  EXPECT_TRUE(found.more);
}

}  // namespace
