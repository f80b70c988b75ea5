/*
 * Subclasses a list box so that dragging its scroll box sets the top line from the bar's 32-bit
 * track position.
 */
#include "ui/listscroll_win.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x5CB0;

LRESULT CALLBACK WholeScrollBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
  int request = LOWORD(wParam);
  // lParam is 0 for the window's own scroll bar. Returning 0 keeps the list box from using the
  // message's position, where 70,000 arrives as 4,464.
  if (message == WM_VSCROLL && lParam == 0 && (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)) {
    SCROLLINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_TRACKPOS;
    if (GetScrollInfo(list, SB_VERT, &bar)) {
      SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(bar.nTrackPos), 0);
      return 0;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, WholeScrollBoxProc, kSubclassId);
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void FollowWholeScrollBox(HWND list) { SetWindowSubclass(list, WholeScrollBoxProc, kSubclassId, 0); }
