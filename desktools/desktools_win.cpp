/*
 * Opens each tool window at most once per handle: a second request only moves the focus to it. The
 * closing callback clears the caller's handle through a reference, so that variable must outlive
 * the dialog.
 */
#include "desktools/desktools_win.h"

#include <memory>

#include "desktools/calculator.h"
#include "desktools/calendar.h"
#include "draw/gdisurface_win.h"
#include "ui/dialoghost_win.h"
#include "ui/dpi_win.h"

namespace {

CalendarDay CalendarToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wDay, now.wMonth, now.wYear};
}

}  // namespace

void OpenCalculator(HWND frame, HWND& open) {
  if (open != nullptr) {
    SetFocus(open);
    return;
  }
  open = ShowModelessDialog(frame, "CalcDialog", std::make_unique<CalculatorLogic>(), [&open] { open = nullptr; });
}

void OpenCalendar(HWND frame, HWND& open) {
  if (open != nullptr) {
    SetFocus(open);
    return;
  }
  auto logic = std::make_unique<CalendarLogic>();
  // Taken before the move empties `logic`; the drawing callback reads the current offset through
  // it, so it holds only while the logic object lives.
  CalendarLogic* calendar = logic.get();
  open = ShowModelessDialog(
      frame, "CalendarDialog", std::move(logic), [&open] { open = nullptr; },
      [calendar](const DRAWITEMSTRUCT& item) {
        if (item.CtlID != static_cast<UINT>(kCalendarBox)) return;
        RECT area;
        GetClientRect(item.hwndItem, &area);
        // The grid's text is drawn in the dialog's font, and the previous one is put back
        // afterwards.
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(item.hwndItem), WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(item.hDC, font);
        GdiSurface surface(item.hDC);
        surface.SetDpi(WindowDpi(item.hwndItem));
        // Today is read afresh, so a calendar left open marks the new day.
        DrawCalendar(surface, area.right, area.bottom, CalendarToday(), calendar->MonthOffset());
        SelectObject(item.hDC, old);
      });
}
