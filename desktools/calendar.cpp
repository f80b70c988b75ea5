/*
 * Works out month lengths and weekdays and paints one month as a grid of seven columns. The dialog
 * logic holds no date, only an offset in months, which the buttons change before asking for a
 * redraw. DrawCalendar adds that offset to today's month through StepMonth, and FirstWeekday gives
 * the column where day 1 goes.
 */
#include "desktools/calendar.h"

#include <string>

namespace {

const char* const kMonthNames[12] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                     "July ",    "August ",   "September ", "October ", "November ", "December "};
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr Colour kRed{255, 0, 0};

}  // namespace

int DaysInMonth(int month, int year) {
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

void StepMonth(int& month, int& year, int n) {
  // Months counted from year 0 keep both directions in one formula.
  long long index = static_cast<long long>(year) * 12 + (month - 1) + n;
  // Rounds down below zero too, where plain division rounds toward zero: index -1 gives year -1
  // and month 12.
  long long wholeYears = index >= 0 ? index / 12 : -((-index + 11) / 12);
  year = static_cast<int>(wholeYears);
  month = static_cast<int>(index - wholeYears * 12) + 1;
}

int FirstWeekday(int month, int year) {
  // Days from Saturday 1 January 2000, every fourth year a leap year: the
  // Gregorian calendar from 1901 to 2099.
  long long days = 0;
  for (int y = 2000; y < year; ++y) days += y % 4 == 0 ? 366 : 365;
  for (int y = year; y < 2000; ++y) days -= y % 4 == 0 ? 366 : 365;
  for (int m = 1; m < month; ++m) days += DaysInMonth(m, year);
  // The 6 is Saturday's own number. For February 2024, 8766 + 31 days plus 6 leave 4, a Thursday.
  long long weekday = (days + 6) % 7;
  // The remainder takes the sign of `days`, so dates before 2000 can need a week added.
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

void DrawCalendar(DrawSurface& surface, int w, int h, const CalendarDay& today, int monthOffset) {
  surface.Box(0, 0, w, h, kWhite);
  int month = today.month, year = today.year;
  StepMonth(month, year, monthOffset);
  // Eight rows: title, day names and six weeks, as 31 days starting on a Saturday reach into a
  // sixth.
  int cw = w / 7, ch = h / 8;
  int thick = surface.Scaled(2), thin = surface.Scaled(1), inset = surface.Scaled(2);
  surface.Line(0, ch, w - 1, ch, thick, kBlack);
  surface.Line(0, 2 * ch, w - 1, 2 * ch, thick, kBlack);
  for (int k = 3; k <= 7; ++k) surface.Line(0, k * ch, w, k * ch, thin, kBlack);
  for (int k = 1; k <= 6; ++k) surface.Line(k * cw, ch, k * cw, h, thin, kBlack);
  surface.CentredText(inset, inset, w, ch, kMonthNames[month - 1] + std::to_string(year));
  for (int k = 0; k < 7; ++k) surface.Text(k * cw + inset, ch + inset, kDayNames[k], kBlack);
  int column = FirstWeekday(month, year), row = 2;
  for (int day = 1; day <= DaysInMonth(month, year); ++day) {
    // Without the offset test the same day number would turn red in other months.
    bool isToday = monthOffset == 0 && day == today.day;
    surface.Text(column * cw + inset, row * ch + inset, std::to_string(day), isToday ? kRed : kBlack);
    if (++column == 7) {
      column = 0;
      ++row;
    }
  }
}

void CalendarLogic::OnCommand(DialogControls& dialog, int id) {
  switch (id) {
    case kCalendarNext: ++monthOffset_; break;
    case kCalendarPrevious: --monthOffset_; break;
    case kIdCancel: dialog.End(0); return;
    default: return;
  }
  dialog.Redraw(kCalendarBox);
}
