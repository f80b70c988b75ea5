/*
 * Tests the calculator and the calendar through their dialog logic and their helper functions.
 * Calculator cases are key strings that Press turns into button commands, comparing the final
 * display text. Calendar cases check the date arithmetic first, then the drawn month by the
 * position, text and colour of recorded calls, and last the buttons that move the month offset.
 */
#include <gtest/gtest.h>

#include "desktools/calculator.h"
#include "desktools/calendar.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/fakedialog.h"

namespace {

// Presses the buttons of a key string: digits, "+-*/=.", "n" for +/-, "c"
// Clear, "i" Mem in, "o" Mem out.
std::string Press(const std::string& keys, FakeDialog& dialog) {
  // A new calculator for each string, so no memory or pending operation carries over from one case
  // to the next.
  CalculatorLogic logic;
  logic.OnInit(dialog);
  for (char key : keys) {
    static const std::pair<char, int> kButtons[] = {
        {'0', kCalcZero}, {'1', kCalcOne},   {'2', kCalcTwo},      {'3', kCalcThree},    {'4', kCalcFour},
        {'5', kCalcFive}, {'6', kCalcSix},   {'7', kCalcSeven},    {'8', kCalcEight},    {'9', kCalcNine},
        {'+', kCalcAdd},  {'-', kCalcSubtract}, {'*', kCalcMultiply}, {'/', kCalcDivide}, {'=', kCalcEquals},
        {'.', kCalcPoint}, {'n', kCalcSign}, {'c', kCalcClear},    {'i', kCalcMemoryIn}, {'o', kCalcMemoryOut}};
    // A key without a button, such as the spaces in "7+3=i c o", is skipped.
    for (const auto& [name, id] : kButtons)
      if (name == key) logic.OnCommand(dialog, id);
  }
  return dialog.texts[kCalcDisplay];
}

std::string Press(const std::string& keys) {
  FakeDialog dialog;
  return Press(keys, dialog);
}

}  // namespace

TEST(Calculator, Chains) {
  // Results go on as shown, not at full precision: 10/3 gives 3.33, and times 3 that is 9.99.
  // Operators run from left to right, so 12*3-6/5 is 36, 30, then 6. One million is still
  // accepted, and after the too-big error the next sum starts from zero. Clear empties the memory
  // too, so "ico" ends at 0.00 where "io" brings back 10.00.
  const std::pair<const char*, const char*> cases[] = {
      {"10/3=", "3.33"},       {"10/3=*3=", "9.99"},   {"1.234+2=", "3.23"},       {"1.234/2=", "0.62"},
      {"5=3", "53"},           {"999999+2=", "Error, too big"}, {"999999+2=+5=", "5.00"}, {"1000000=+0=", "1000000.00"},
      {"2++3=", "5.00"},       {"5+3=n", "-8.00"},     {"5+3=n+1=", "-7.00"},      {"..", "0."},
      {"1.5", "1.5"},          {"7+3=i c o", "0.00"},  {"7+3=ico", "0.00"},        {"7+3=io", "10.00"},
      {"6-8=", "-2.00"},       {"12*3-6/5=", "6.00"},  {"c", ""},
  };
  for (const auto& [keys, shown] : cases) EXPECT_EQ(Press(keys), shown) << keys;
}

TEST(Calculator, DivisionByZeroAndLongEntries) {
  FakeDialog dialog;
  // With no divisor typed, the division counts as one by zero: the message appears and the display
  // falls to 0.00.
  EXPECT_EQ(Press("8/=", dialog), "0.00");
  EXPECT_EQ(dialog.messages, std::vector<std::string>{"Error: The divisor is zero, and division by zero is not possible"});
  EXPECT_EQ(Press(std::string(50, '9')).size(), 37u);
  // Values round to the nearest cent, so 2.999 becomes 3.00, and the size limit holds for negative
  // values too.
  const std::pair<long double, const char*> formats[] = {
      {3, "3.00"}, {1.234L, "1.23"}, {0.617L, "0.62"}, {-0.5L, "-0.50"}, {2.999L, "3.00"}, {-2.999L, "-3.00"},
      {1000000, "1000000.00"}, {-1000000.01L, "Error, too big"}};
  for (const auto& [value, text] : formats) EXPECT_EQ(FormatCalcValue(value), text);
  EXPECT_EQ(ReadCalcValue("Error, too big"), 0);
  // Reading stops at the first character that is not part of the number.
  EXPECT_EQ(ReadCalcValue("-12.5x"), -12.5L);
}

TEST(Calendar, DatesAndMonths) {
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  EXPECT_EQ(DaysInMonth(2, 2004), 29);
  EXPECT_EQ(DaysInMonth(2, 1999), 28);
  EXPECT_EQ(DaysInMonth(2, 2012), 29);
  EXPECT_EQ(DaysInMonth(9, 1999), 30);
  int month = 1, year = 1999;
  StepMonth(month, year, -1);
  // Packs month and year into one number so that a single comparison checks both: December 1998 is
  // 12 * 10000 + 1998.
  EXPECT_EQ(month * 10000 + year, 121998);
  StepMonth(month, year, 1);
  EXPECT_EQ(month * 10000 + year, 11999);
  // Starts from January 1999, where the two steps before cancelled out: 24 months back is January
  // 1997, and one more is December 1996.
  StepMonth(month, year, -25);
  EXPECT_EQ(month * 10000 + year, 121996);
  // 1 March 1999 was a Monday, 1 January 2000 a Saturday, 1 February 2026 a Sunday.
  EXPECT_EQ(FirstWeekday(3, 1999), 1);
  // Weekdays count from Sunday as 0 to Saturday as 6.
  EXPECT_EQ(FirstWeekday(1, 2000), 6);
  EXPECT_EQ(FirstWeekday(2, 2026), 0);
  EXPECT_EQ(FirstWeekday(1, 1901), 2);
}

TEST(Calendar, DrawsTheMonthGridWithTodayInRed) {
  // The 280 by 160 area holds seven columns of 40 and eight rows of 20: title, weekday names and
  // up to six weeks. Texts sit 2 pixels inside their cell, hence the + 2 below.
  RecordingSurface surface;
  // Today 15 December 2026; two months on is February 2027.
  DrawCalendar(surface, 280, 160, {15, 12, 2026}, 0);
  EXPECT_EQ(surface.Of("centred")[0]->text, "December 2026");
  EXPECT_EQ(surface.TextsAt(20 + 2), (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
  // 1 December 2026 is a Tuesday: column 2 of row 2.
  EXPECT_EQ(surface.TextsAt(2 * 20 + 2)[0], "1");
  for (const auto* text : surface.Of("text")) {
    if (text->text == "1" && text->y0 == 42) {
      EXPECT_EQ(text->x0, 2 * 40 + 2);
    }
    EXPECT_TRUE(text->colour == (text->text == "15" ? Colour{255, 0, 0} : kBlack)) << text->text;
  }
  RecordingSurface next;
  // The offset carries over into the next year. January has a 15th as well, which must stay black.
  DrawCalendar(next, 280, 160, {15, 12, 2026}, 1);
  EXPECT_EQ(next.Of("centred")[0]->text, "January 2027");
  for (const auto* text : next.Of("text")) EXPECT_TRUE(text->colour == kBlack) << "red only in the current month";

  // May 1999 begins on a Saturday and needs six week rows.
  RecordingSurface six;
  // Six empty cells before the 1st plus 31 days make 37, more than five weeks hold, so the 30th
  // and 31st fall in row 7, the last one.
  DrawCalendar(six, 280, 160, {1, 5, 1999}, 0);
  EXPECT_EQ(six.TextsAt(7 * 20 + 2), (std::vector<std::string>{"30", "31"}));
  auto thick = 0;
  for (const auto* line : six.Of("line")) thick += line->width == 2;
  EXPECT_EQ(thick, 2);
}

TEST(Calendar, ButtonsStepTheMonth) {
  CalendarLogic logic;
  FakeDialog dialog;
  logic.OnCommand(dialog, kCalendarNext);
  logic.OnCommand(dialog, kCalendarNext);
  logic.OnCommand(dialog, kCalendarPrevious);
  EXPECT_EQ(logic.MonthOffset(), 1);
  // One redraw for each of the three presses, backward steps included.
  EXPECT_EQ(dialog.redrawn.size(), 3u);
  logic.OnCommand(dialog, kIdCancel);
  EXPECT_TRUE(dialog.ended);
}
