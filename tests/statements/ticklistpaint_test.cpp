// A line of the drawn tick lists: its tick, texts cut to their columns, and
// the inverted selection.
#include <gtest/gtest.h>

#include "statements/ticklistpaint.h"
#include "tests/register/recordingsurface.h"

namespace {

std::vector<std::string> Kinds(const RecordingSurface& surface) {
  std::vector<std::string> kinds;
  for (const auto& call : surface.calls) kinds.push_back(call.kind == "text" ? "text:" + call.text : call.kind);
  return kinds;
}

TEST(TickListPaint, TickTextsCutToTheirColumnsAndSelection) {
  RecordingSurface ticked, plain;
  // 400 pixels wide: the text column runs to 220, the note from 220 to 398;
  // characters are 7 pixels wide.
  PaintTickLine(ticked, 0, 0, 400, 16, {true, true, std::string(40, 'a'), std::string(30, 'n')});
  PaintTickLine(plain, 0, 16, 400, 32, {false, false, "10/5/20  Check (101)", "new"});
  EXPECT_EQ(Kinds(ticked), (std::vector<std::string>{"box", "line", "line", "text:" + std::string(27, 'a'),
                                                     "text:" + std::string(25, 'n'), "invert"}));
  EXPECT_EQ(Kinds(plain), (std::vector<std::string>{"box", "text:10/5/20  Check (101)", "text:new"}));
  EXPECT_EQ(plain.calls[0].y0, 18);
}

TEST(TickListPaint, HighContrastTakesTheSystemColours) {
  const ContrastColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  RecordingSurface surface;
  surface.SetContrast(system);
  PaintTickLine(surface, 0, 0, 400, 16, {true, false, "10/5/20  Check (101)", "new"});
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
