// A list of more lines than a scroll message can count, dragged by its box.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/uidriver.h"
#include "ui/listscroll_win.h"

TEST(ListScroll, ALongListFollowsItsScrollBoxPastSixteenBits) {
  HWND list = CreateWindowA("LISTBOX", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NODATA |
                                               LBS_NOINTEGRALHEIGHT,
                            0, 0, 400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(list, nullptr);
  FollowWholeScrollBox(list);
  const int lines = 200000;
  SendMessageA(list, LB_SETCOUNT, lines, 0);
  PumpMessages();
  for (double fraction : {0.5, 0.9}) {
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    DragScrollBox(list, fraction);
    PumpMessages();
    // Near the box's place: the drag aims the box's middle, and one pixel of
    // the bar is hundreds of lines. A position cut to 16 bits lands far off.
    long top = static_cast<long>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_NEAR(top, fraction * lines, lines / 20) << fraction;
  }
  DestroyWindow(list);
}
