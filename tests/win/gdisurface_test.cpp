// The GDI surface's width table against the one-character calls it replaces.
#include <windows.h>

#include <gtest/gtest.h>

#include "draw/gdisurface_win.h"

// Checks that the 256 widths CharWidths fills in one call equal what GetCharWidthA gives for each
// character alone, in the register's font at 96 DPI, which is selected before the surface is made.
TEST(GdiSurface, WidthTableMatchesOneCharacterCalls) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateRegisterFont(96);
  HGDIOBJ old = SelectObject(dc, font);
  GdiSurface surface(dc);
  int table[256];
  surface.CharWidths(table);
  for (int c = 0; c < 256; ++c) {
    INT one = 0;
    ASSERT_TRUE(GetCharWidthA(dc, static_cast<UINT>(c), static_cast<UINT>(c), &one));
    EXPECT_EQ(table[c], one) << "character " << c;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
}
