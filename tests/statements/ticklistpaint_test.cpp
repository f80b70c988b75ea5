// A line of the drawn tick lists: its tick, its texts whole where they fit,
// a box as high as the font's line, and the inverted selection.
#include <gtest/gtest.h>

#include "statements/ticklistpaint.h"
#include "tests/draw/recordingsurface.h"

namespace {

std::vector<std::string> Kinds(const RecordingSurface& surface) {
  std::vector<std::string> kinds;
  for (const auto& call : surface.calls) kinds.push_back(call.kind == "text" ? "text:" + call.text : call.kind);
  return kinds;
}

TEST(TickListPaint, TickTextsAndSelection) {
  // The font's lines are 16 pixels high, its characters 7 wide: the text
  // starts at 2 + 14 + 6 = 22.
  RecordingSurface ticked, plain;
  PaintTickLine(ticked, 0, 0, 400, 36, {true, true, std::string(60, 'a'), std::string(30, 'n')});
  PaintTickLine(plain, 0, 36, 400, 54, {false, false, "10/5/20  Check (101)", "new"});
  // Two lines: the text, then the note under it from four spaces in.
  EXPECT_EQ(Kinds(ticked), (std::vector<std::string>{"box", "line", "line", "text:" + std::string(53, 'a'),
                                                     "text:" + std::string(30, 'n'), "invert"}));
  EXPECT_EQ(ticked.calls[4].x0, 50);
  EXPECT_EQ(ticked.calls[4].y0, 17);
  // One line: the note after the text.
  EXPECT_EQ(Kinds(plain), (std::vector<std::string>{"box", "text:10/5/20  Check (101)    new"}));
  EXPECT_EQ(plain.calls[0].y0, 38);
}

TEST(TickListPaint, TheBoxFollowsTheFontNotTheRow) {
  for (int rowHeight : {18, 40, 80}) {
    RecordingSurface surface;
    PaintTickLine(surface, 0, 0, 400, rowHeight, {false, false, "text", ""});
    ASSERT_EQ(surface.calls[0].kind, "box");
    EXPECT_EQ(surface.calls[0].y1 - surface.calls[0].y0, 14) << rowHeight;
    EXPECT_EQ(surface.calls[0].x1 - surface.calls[0].x0, 14) << rowHeight;
  }
}

TEST(TickListPaint, HighContrastTakesTheSystemColours) {
  const ContrastColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  RecordingSurface surface;
  surface.SetContrast(system);
  PaintTickLine(surface, 0, 0, 400, 32, {true, false, "10/5/20  Check (101)", "new"});
  ASSERT_EQ(Kinds(surface), (std::vector<std::string>{"box", "line", "line", "text:10/5/20  Check (101)", "text:new"}));
  EXPECT_TRUE(surface.calls[0].colour == system.window);
  for (size_t i = 1; i < surface.calls.size(); ++i) EXPECT_TRUE(surface.calls[i].colour == system.windowText) << i;
}

TEST(TickListPaint, SpokenLineIsTheTextThenTheNote) {
  EXPECT_EQ(SpokenTickLine({true, false, "10/5/20  Check (101)  -30.00", "left out"}),
            "10/5/20  Check (101)  -30.00, left out");
  EXPECT_EQ(SpokenTickLine({false, false, "10/5/20  Deposit  5.00", ""}), "10/5/20  Deposit  5.00");
}

}  // namespace
