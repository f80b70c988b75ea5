// The month calendar: date arithmetic and the drawing of one month.
#pragma once

#include "draw/drawsurface.h"
#include "model/dialogcontrols.h"

int DaysInMonth(int month, int year);
// n months later (n > 0) or earlier.
void StepMonth(int& month, int& year, int n);
// 0 for Sunday to 6 for Saturday.
int FirstWeekday(int month, int year);

struct CalendarDay {
  int day, month, year;
};
// Draws the month `monthOffset` months from today's into a w x h box.
void DrawCalendar(DrawSurface& surface, int width, int height, const CalendarDay& today, int monthOffset);

constexpr int kCalendarNext = 270;
constexpr int kCalendarPrevious = 271;
constexpr int kCalendarBox = 272;

class CalendarLogic : public DialogLogic {
 public:
  void OnCommand(DialogControls& dialog, int id) override;
  int MonthOffset() const { return monthOffset_; }

 private:
  int monthOffset_ = 0;
};
