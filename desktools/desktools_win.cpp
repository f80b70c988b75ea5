#include "desktools/desktools_win.h"

#include <memory>

#include "desktools/calculator.h"
#include "desktools/calendar.h"
#include "register/dpi_win.h"
#include "register/gdisurface_win.h"
#include "shell/app_win.h"
#include "shell/dialoghost_win.h"

namespace {

CalendarDay CalendarToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wDay, now.wMonth, now.wYear};
}

}  // namespace

void OpenCalculator(HWND frame) {
  App& app = TheApp();
  if (app.calculatorWindow != nullptr) {
    SetFocus(app.calculatorWindow);
    return;
  }
  app.calculatorWindow = ShowModelessDialog(frame, "CalcDialog", std::make_unique<CalculatorLogic>(),
                                            [] { TheApp().calculatorWindow = nullptr; });
}

void OpenCalendar(HWND frame) {
  App& app = TheApp();
  if (app.calendarWindow != nullptr) {
    SetFocus(app.calendarWindow);
    return;
  }
  auto logic = std::make_unique<CalendarLogic>();
  CalendarLogic* calendar = logic.get();
  app.calendarWindow = ShowModelessDialog(
      frame, "CalendarDialog", std::move(logic), [] { TheApp().calendarWindow = nullptr; },
      [calendar](const DRAWITEMSTRUCT& item) {
        if (item.CtlID != static_cast<UINT>(kCalendarBox)) return;
        RECT area;
        GetClientRect(item.hwndItem, &area);
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(item.hwndItem), WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(item.hDC, font);
        GdiSurface surface(item.hDC);
        surface.SetDpi(WindowDpi(item.hwndItem));
        // Today is read afresh, so a calendar left open marks the new day.
        DrawCalendar(surface, area.right, area.bottom, CalendarToday(), calendar->MonthOffset());
        SelectObject(item.hDC, old);
      });
}
