// Sizes for the screen's DPI, and the painters' fixed sizes drawn at it.
#include <gtest/gtest.h>

#include "analysis/graphdraw.h"
#include "desktools/calendar.h"
#include "register/registerlogic.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"
#include "ui/dpiscale.h"

namespace {

// The result is pixels * dpi / fromDpi, rounded to nearest with halves going away from zero: 7 *
// 144 / 96 = 10.5 gives 11, and -3 * 144 / 96 = -4.5 gives -5. A size of 1 at half the DPI stays
// 1, so a thin line does not vanish.
TEST(DpiScale, ScalesToTheNearestPixel) {
  struct Case {
    int pixels, dpi, fromDpi, scaled;
  } cases[] = {
      {16, 96, 96, 16},  {16, 144, 96, 24},  {16, 192, 96, 32}, {7, 144, 96, 11},  // 10.5 rounds up
      {7, 120, 96, 9},   {1, 120, 96, 1},    {1, 48, 96, 1},    {3, 72, 96, 2},     // never to nothing
      {-3, 144, 96, -5}, {0, 192, 96, 0},    {32, 96, 192, 16}, {100, 144, 192, 75},
      {20, 0, 96, 20},   {20, 96, 0, 20},  // no DPI known: as at 96
      {1000000, 480, 96, 5000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi, c.fromDpi), c.scaled) << c.pixels << " at " << c.dpi << " from " << c.fromDpi;
}

// The size moves in steps and does not follow the DPI smoothly: 143 still gives 16, 144 gives 24
// and 192 gives 32. Below 96 it stays at 16.
TEST(DpiScale, ToolbarPicturesAreNeverStretched) {
  struct Case {
    int dpi, size;
  } cases[] = {{72, 16}, {96, 16}, {120, 16}, {143, 16}, {144, 24}, {168, 24}, {191, 24}, {192, 32}, {288, 32}};
  for (const Case& c : cases) EXPECT_EQ(ToolbarPictureSize(c.dpi), c.size) << c.dpi;
}

TEST(DpiScale, MarksMarginsAndPensGrowWithTheScreen) {
  DLL<Balances> points;
  for (const char* day : {"1", "2"}) {
    Balances point = {};
    SetField(point.month, std::string("1"));
    SetField(point.day, std::string(day));
    SetField(point.year, std::string("1998"));
    points.InsertAfter(points.count, point);
  }
  DLL<PieStruct> slices;
  slices.InsertAfter(0, PieStruct{});
  for (int dpi : {96, 192}) {
    // Exact for the two DPIs used, giving 1 and 2, so the expected sizes below need no rounding.
    int scale = dpi / 96;
    RecordingSurface line, pie, calendar;
    for (DrawSurface* surface : {static_cast<DrawSurface*>(&line), static_cast<DrawSurface*>(&pie),
                                 static_cast<DrawSurface*>(&calendar)})
      surface->SetDpi(dpi);
    ASSERT_TRUE(DrawLineGraph(line, 600, 400, points, 0));
    const auto* marker = line.Of("ellipse")[0];
    EXPECT_EQ(marker->x1 - marker->x0, 6 * scale) << dpi;
    DrawPieGraph(pie, 600, 400, slices, kPiePayees);
    const auto* whole = pie.Of("ellipse")[0];
    // The margin of 20 grows but the 600 by 400 area does not, so the circle's box shrinks: 20,
    // 20, 290, 380 at 96 DPI and 40, 40, 280, 360 at 192.
    EXPECT_EQ(std::vector<int>({whole->x0, whole->y0, whole->x1, whole->y1}),
              std::vector<int>({20 * scale, 20 * scale, (600 - 20 * scale) / 2, 400 - 20 * scale}))
        << dpi;
    DrawCalendar(calendar, 280, 160, {15, 12, 2026}, 0);
    int thick = 0, thin = 0;
    // Sorts the calendar's rules by pen width; the thick ones are 2 pixels wide at 96 DPI and 4 at
    // 192.
    for (const auto* rule : calendar.Of("line")) (rule->width == 2 * scale ? thick : thin) += 1;
    EXPECT_EQ(thick, 2) << dpi;
    EXPECT_EQ(calendar.Of("centred")[0]->x0, 2 * scale) << dpi;
  }
}

TEST(DpiScale, TheFirstLineStaysWhenLinesGrow) {
  AccountWindow account;
  ApplyVerticalScroll(account, 3, 16);
  KeepScrollLine(account, 32);
  EXPECT_EQ(account.scrollLine, 3);
  EXPECT_EQ(account.scrollY, 96);
  // The stripes repeat every two lines, 64 pixels here: 96 leaves 32 over, and 64 after scrolling
  // up one line leaves 0.
  EXPECT_EQ(account.stripePhase, 32);
  ApplyVerticalScroll(account, -1, 32);
  EXPECT_EQ(account.scrollY, 64);
  EXPECT_EQ(account.stripePhase, 0);
}

}  // namespace
