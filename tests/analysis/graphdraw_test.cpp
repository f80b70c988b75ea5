/*
 * Checks line and pie graphs by drawing them on a surface that records its calls, then comparing
 * the recorded kinds, coordinates, colours and texts with expected ones. Some tests pass prepared
 * points or slices straight to a drawing function; others start from entries and go through
 * DrawGraph. Expected positions of line graphs come from a second calculation of the layout, fed
 * by the same text measures. The order of calls matters, since later marks cover earlier ones and
 * many checks pick calls by index. The last tests cover the graph put into words and the
 * high-contrast colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "analysis/graphdraw.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"

namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kOrange{255, 127, 0};
constexpr Colour kOlive{127, 127, 0};

struct Pt {
  const char* date;  // "y-m-d"
  int32_t value;
};

// Appends at the end, so points keep the order given and repeated calls add up. The parse result
// is not tested, so a date needs all three numbers.
DLL<Balances>& Points(DLL<Balances>& points, std::initializer_list<Pt> list) {
  for (const Pt& p : list) {
    Balances b{};
    int y, m, d;
    std::sscanf(p.date, "%d-%d-%d", &y, &m, &d);
    SetField(b.year, std::to_string(y));
    SetField(b.month, std::to_string(m));
    SetField(b.day, std::to_string(d));
    b.value = p.value;
    points.InsertAfter(points.count, b);
  }
  return points;
}

// Right-aligned texts are the value labels, recorded from the highest value down.
std::vector<std::string> RightTexts(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto* call : surface.Of("right")) texts.push_back(call->text);
  return texts;
}

// The layout the drawing must follow, worked out from the surface's measures.
struct Geometry {
  int left, bottom, plotWidth, plotHeight, axisY;
  // The wider of the two labels, plus room for "JJK", sets the left margin. The margins cancel out
  // at the far edges: on 600 by 400 the plot ends at x = 0.9 x 600 = 540 and starts at y = 400 -
  // 360 = 40, whatever the font.
  Geometry(RecordingSurface& s, int width, int height, const std::string& lo, const std::string& hi) {
    left = std::max(TextWidth(s, lo + "JJK"), TextWidth(s, hi + "JJK")) + 2;
    bottom = 4 * s.metrics.height + 2;
    plotWidth = static_cast<int>(0.9 * width - left);
    plotHeight = static_cast<int>(0.9 * height - bottom);
    axisY = height - bottom;
  }
};

// 1951 to 2050 is 100 years with 25 leap days, 2000 included: 36,500 + 25 - 1 = 36,524, since the
// first day is not counted. Adding the difference to the first date must lead to the second.
TEST(GraphCalendar, DaysBetweenAndAddDaysCountLeapDays) {
  struct Case {
    DateKey from, to;
    int64_t days;
  } cases[] = {{{1996, 2, 28}, {1996, 3, 1}, 2},
               {{1997, 2, 28}, {1997, 3, 1}, 1},
               {{1999, 12, 31}, {2000, 1, 1}, 1},
               {{1951, 1, 1}, {2050, 12, 31}, 36524},
               {{2000, 1, 1}, {2000, 1, 1}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
    DateKey back = AddDays(c.from, c.days);
    EXPECT_EQ(DaysBetween(back, c.to), 0);
    EXPECT_EQ(back.month, c.to.month);
  }
  EXPECT_EQ(TwoDigitYear(2005), "05");
  EXPECT_EQ(TwoDigitYear(1999), "99");
}

// The points arrive out of date order and are sorted within the caller's own list. A marker's box
// starts 3 pixels left of and above its point, hence the + 3 in the checks.
TEST(LineGraph, AxesRunFromTheLowestToTheHighestValue) {
  RecordingSurface s;
  DLL<Balances> points;
  Points(points, {{"1998-1-1", 1000}, {"1998-1-3", 3000}, {"1998-1-2", 2000}});
  ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, 0));
  std::vector<std::string> labels = RightTexts(s);
  EXPECT_EQ(labels.front(), "30.00");
  EXPECT_EQ(labels.back(), "10.00");
  Geometry g(s, 600, 400, "10.00", "30.00");
  auto markers = s.Of("ellipse");
  ASSERT_EQ(markers.size(), 3u);
  // In date order: the first at the left end and the bottom, the last at the top.
  EXPECT_EQ(markers[0]->x0 + 3, g.left);
  EXPECT_EQ(markers[0]->y0 + 3, g.axisY);
  EXPECT_EQ(markers[2]->y0 + 3, g.axisY - g.plotHeight);
  EXPECT_EQ(markers[2]->colour, kBlue);
  EXPECT_EQ(markers[2]->fill, kBlue);
  EXPECT_TRUE(s.Of("dotted").empty());
  EXPECT_STREQ(points.Get(1).day, "1");  // left in date order

  // The two axes, then one line from each point to the next.
  auto lines = s.Of("line");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<int>({lines[0]->x0, lines[0]->y0, lines[0]->x1, lines[0]->y1}),
            std::vector<int>({g.left, 40, g.left, g.axisY}));
  EXPECT_EQ(std::vector<int>({lines[1]->x0, lines[1]->y0, lines[1]->x1, lines[1]->y1}),
            std::vector<int>({g.left, g.axisY, 540, g.axisY}));
  for (int i = 0; i < 2; ++i) {
    const RecordingSurface::Call* join = lines[static_cast<size_t>(2 + i)];
    EXPECT_EQ(std::vector<int>({join->x0, join->y0, join->x1, join->y1}),
              std::vector<int>({markers[i]->x0 + 3, markers[i]->y0 + 3, markers[i + 1]->x0 + 3, markers[i + 1]->y0 + 3}));
  }
}

// The first list already has its dates in order but not its values, so a sort skipped for ordered
// dates would show here. Values decide within one date only: the 50 of 1/5 stays last.
TEST(LineGraph, PointsOfOneDateAreOrderedByValueInAnyListOrder) {
  const std::initializer_list<Pt> lists[] = {
      {{"1998-1-1", 300}, {"1998-1-1", 100}, {"1998-1-1", 200}, {"1998-1-5", 50}},   // in date order
      {{"1998-1-5", 50}, {"1998-1-1", 300}, {"1998-1-1", 100}, {"1998-1-1", 200}}};  // not
  for (const auto& list : lists) {
    RecordingSurface s;
    DLL<Balances> points;
    Points(points, list);
    ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, 0));
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= points.count; ++i) values.push_back(points.Get(i).value);
    EXPECT_EQ(values, (std::vector<int32_t>{100, 200, 300, 50}));
  }
}

// Zero lies overdraft / (highest + overdraft) of the plot height above the axis. For -25.00 to
// 40.00 that is 2500 / 6500; for -50.00 to -20.00 it is 5000 / 3000, so the line stands above the
// top of the plot. INT32_MIN + 1 is the lowest value whose size still fits in 32 bits.
TEST(LineGraph, TheZeroLineOfAnOverdrawnBalance) {
  struct Case {
    int32_t lo, hi, overdraft;
  } cases[] = {{-2500, 4000, 2500}, {-5000, -2000, 5000}, {INT32_MIN + 1, INT32_MIN + 2, INT32_MAX}};
  for (const Case& c : cases) {
    RecordingSurface s;
    DLL<Balances> points;
    Points(points, {{"1998-1-1", c.hi}, {"1998-1-9", c.lo}});
    ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, c.overdraft));
    Geometry g(s, 600, 400, FormatCents(c.lo), FormatCents(c.hi));
    auto dotted = s.Of("dotted");
    ASSERT_EQ(dotted.size(), 1u);
    double above = static_cast<double>(c.overdraft) / (int64_t{c.hi} + c.overdraft);  // 25/65, then 50/30
    // In the last case the quotient is 2,147,483,647 / 1, which puts the line too far up for an
    // int. The floor of -1e7 keeps the conversion defined.
    EXPECT_EQ(dotted[0]->y0, static_cast<int>(std::max(g.axisY - g.plotHeight * above, -1e7)));
    EXPECT_EQ(dotted[0]->x0, g.left);
    EXPECT_EQ(dotted[0]->x1, g.plotWidth + g.left + 2);
    EXPECT_EQ(dotted[0]->colour, kRed);
    EXPECT_EQ(RightTexts(s).front(), FormatCents(c.hi));
    EXPECT_EQ(RightTexts(s).back(), FormatCents(c.lo));
  }
}

TEST(LineGraph, TicksAndLabelsFollowTheDaysAndTheCents) {
  RecordingSurface s;
  DLL<Balances> points;
  Points(points, {{"1999-12-31", 100}, {"2000-1-10", 103}});
  ASSERT_TRUE(DrawLineGraph(s, 2000, 400, points, 0));
  Geometry g(s, 2000, 400, "1.00", "1.03");
  EXPECT_EQ(RightTexts(s), (std::vector<std::string>{"1.03", "1.02", "1.01", "1.00"}));
  // Month, day and year stand in three rows, 16 apart. Index 5 is five days after 12/31/1999, so
  // it reads 1/5/00.
  std::vector<std::string> months = s.TextsAt(g.axisY + 17), days = s.TextsAt(g.axisY + 33),
                           years = s.TextsAt(g.axisY + 49);
  ASSERT_EQ(days.size(), 11u);  // ten days apart: one label a day
  EXPECT_EQ(days.front(), "31");
  EXPECT_EQ(days.back(), "10");
  EXPECT_EQ(months[5] + "/" + days[5] + "/" + years[5], "1/5/00");
  int dateTicks = 0;
  for (const auto* line : s.Of("line"))
    if (line->x0 == line->x1 && line->y0 == g.axisY && line->y1 == g.axisY + 16) ++dateTicks;
  EXPECT_EQ(dateTicks, 11);
  // Date labels stand a quarter character left of their ticks.
  double stepX = g.plotWidth / 10.0;
  std::vector<int> monthXs;
  for (const auto* text : s.Of("text"))
    if (text->y0 == g.axisY + 17) monthXs.push_back(text->x0);
  ASSERT_EQ(monthXs.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(monthXs[static_cast<size_t>(i)], static_cast<int>(g.left - 3 + i * stepX));

  // Value ticks from the top down, one more at the axis, and each value's
  // label right-aligned in the band before its tick.
  double stepY = g.plotHeight / 3.0;
  // From 1.00 to 1.03 there are three steps and so four ticks. The lowest is expected exactly at
  // axisY, not at a truncated sum of steps.
  std::vector<int> valueTicks;
  for (const auto* line : s.Of("line"))
    if (line->y0 == line->y1 && line->x0 == g.left && line->x1 == g.left - 16) valueTicks.push_back(line->y0);
  EXPECT_EQ(valueTicks, (std::vector<int>{40, static_cast<int>(40 + stepY), static_cast<int>(40 + 2 * stepY), g.axisY}));
  auto labels = s.Of("right");
  ASSERT_EQ(labels.size(), 4u);
  // Each label's band is 16 high and starts 8 above its tick, which centres the text on it.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::vector<int>({labels[i]->x0, labels[i]->y0, labels[i]->x1, labels[i]->y1}),
              std::vector<int>({2, static_cast<int>(40 - 8 + i * stepY), g.left - 14, static_cast<int>(40 + 16 - 8 + i * stepY)}));
  }
}

// A step is 30 / 20 = 1.5 days, and each label is cut to a whole day: 1, 2, 4, 5 and so on to 29,
// then 31. A step rounded to 2 days would cover 40 days instead of 30.
TEST(LineGraph, DateLabelsCarryTheFractionOfADayFromStepToStep) {
  RecordingSurface s;
  DLL<Balances> points;
  Points(points, {{"1998-1-1", 100}, {"1998-1-31", 103}});
  ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, 0));
  Geometry g(s, 600, 400, "1.00", "1.03");
  // The expected days rest on this count, which changes with the surface's text widths.
  ASSERT_EQ(g.plotWidth / 24, 20);  // 20 steps over 30 days: a day and a half each
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(std::to_string(1 + i * 3 / 2));
  expected.push_back("31");
  EXPECT_EQ(s.TextsAt(g.axisY + 33), expected);
}

// Each pair is written month, then day. Both must leave one white box and no axes, and CheckGraph
// must give the same answer without a surface.
TEST(LineGraph, PointsOnOneDateDrawOnlyTheBlankArea) {
  // 2/30 counts on past February's end to the day after 3/1: no day forward.
  const char* secondDates[][2] = {{"2", "3"}, {"3", "1"}};
  const char* firstDates[][2] = {{"2", "3"}, {"2", "30"}};
  for (int i = 0; i < 2; ++i) {
    RecordingSurface s;
    DLL<Entry> entries;
    Append(entries, MakeEntry(0, kCheck, "1", firstDates[i][0], firstDates[i][1], "1998", "A", "100"));
    Append(entries, MakeEntry(0, kCheck, "2", secondDates[i][0], secondDates[i][1], "1998", "B", "200"));
    GraphSource source{&entries, 0, {"1", "1", "1998", "31", "12", "1998"}};
    EXPECT_EQ(DrawGraph(s, 300, 200, kGraphChecks, source, false), kGraphSameDates) << i;
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0].kind, "box");
    EXPECT_EQ(s.calls[0].colour, kWhite);
    EXPECT_EQ(CheckGraph(kGraphChecks, source), kGraphSameDates) << i;
  }
}

// Lowest and highest are both zero, so there is no span to divide by, and 0.9 x 40 = 36 pixels
// must hold the label margin as well as the plot.
TEST(LineGraph, AllZeroValuesAndANarrowSurfaceStillDraw) {
  RecordingSurface s;
  DLL<Balances> points;
  Points(points, {{"1998-1-1", 0}, {"1998-3-1", 0}});
  ASSERT_TRUE(DrawLineGraph(s, 40, 120, points, 0));
  EXPECT_EQ(RightTexts(s), std::vector<std::string>{"0.00"});
}

// Once sorted, the list holds 500 low points, 500 high ones on the same date, then 500 later ones.
// The last low marker comes just before the join to high, which gives the expected order of five
// marks. Without the merging there would be 1500 ellipses, not 3.
TEST(LineGraph, EqualMarksAreDrawnOnceAtTheirLastPlace) {
  // Five hundred points at each of three places: each marker and join is
  // drawn once, where it was drawn last.
  RecordingSurface s;
  DLL<Balances> points;
  for (int i = 0; i < 500; ++i) Points(points, {{"1998-1-1", 100}, {"1998-1-1", 200}, {"1998-1-9", 100}});
  ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, 0));
  Geometry g(s, 600, 400, "1.00", "2.00");
  std::string low = std::to_string(g.left) + "," + std::to_string(g.axisY);
  std::string high = std::to_string(g.left) + "," + std::to_string(g.axisY - g.plotHeight);
  std::string later = std::to_string(g.left + g.plotWidth) + "," + std::to_string(g.axisY);
  std::vector<std::string> marks;
  for (const RecordingSurface::Call& call : s.calls) {
    // The join from low to high lies on the vertical axis but starts at axisY, so the test for y0
    // == 40 drops the axis and keeps the join. Ticks are lines too; stopping at five marks leaves
    // them out.
    bool axis = call.kind == "line" && call.x0 == g.left &&
                ((call.x1 == g.left && call.y0 == 40) || (call.y0 == g.axisY && call.y1 == g.axisY));
    if (axis || (call.kind != "line" && call.kind != "ellipse") || marks.size() == 5) continue;
    if (call.kind == "ellipse")
      marks.push_back("o" + std::to_string(call.x0 + 3) + "," + std::to_string(call.y0 + 3));
    else
      marks.push_back(std::to_string(call.x0) + "," + std::to_string(call.y0) + "-" + std::to_string(call.x1) + "," +
                      std::to_string(call.y1));
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"o" + low, low + "-" + high, "o" + high, high + "-" + later,
                                             "o" + later}));
  EXPECT_EQ(s.Of("ellipse").size(), 3u);
}

// Lowest equals highest, so the values alone give no scale. The tolerance of one pixel allows for
// whole-number coordinates.
TEST(LineGraph, TheLabelOfTheValueOfLevelPointsStandsBesideThem) {
  struct Case {
    int32_t value, overdraft;
  } cases[] = {{0, 0}, {-500, 500}, {700, 0}};
  for (const Case& c : cases) {
    RecordingSurface s;
    DLL<Balances> points;
    Points(points, {{"1998-1-1", c.value}, {"1998-3-1", c.value}});
    ASSERT_TRUE(DrawLineGraph(s, 600, 400, points, c.overdraft));
    int pointY = s.Of("ellipse")[0]->y0 + 3;
    const RecordingSurface::Call* label = nullptr;
    for (const auto* call : s.Of("right"))
      if (call->text == FormatCents(c.value)) label = call;
    ASSERT_NE(label, nullptr) << c.value;
    EXPECT_NEAR((label->y0 + label->y1) / 2, pointY, 1) << c.value;
  }
}

DLL<PieStruct>& Slices(DLL<PieStruct>& slices, std::vector<int32_t> amounts, int32_t type = kCheck) {
  for (int32_t amount : amounts) {
    PieStruct slice{};
    slice.typeCode = type;
    SetField(slice.label, "P" + std::to_string(slices.count + 1));
    slice.amount = amount;
    slices.InsertAfter(slices.count, slice);
  }
  return slices;
}

// Each slice starts on the ray where the one before ended, and the last ends where the first
// began, so rounding leaves no gap. Shares are cut, not rounded, and need not reach 100: three
// times 33.33 is 99.99.
TEST(PieGraph, SlicesFollowOneAnotherWithTheirColoursAndTruncatedShares) {
  RecordingSurface s;
  DLL<PieStruct> slices;
  Slices(slices, {100, 100, 100});
  DrawPieGraph(s, 600, 400, slices, kPiePayees);
  auto pies = s.Of("pie");
  ASSERT_EQ(pies.size(), 3u);
  EXPECT_EQ(pies[0]->x0, 20);
  EXPECT_EQ(pies[0]->x1, 290);
  EXPECT_EQ(pies[0]->y1, 380);
  // Starting just past the right-hand point of the circle, R = 145 around (150, 200).
  EXPECT_EQ(pies[0]->rayX0, 294);
  EXPECT_EQ(pies[0]->rayY0, 199);
  EXPECT_EQ(pies[1]->rayX0, pies[0]->rayX1);
  EXPECT_EQ(pies[2]->rayX1, pies[0]->rayX0);
  int labelX = 300 + TextWidth(s, "Hi");
  EXPECT_EQ(s.TextsAt(4 * 16), (std::vector<std::string>{"P1", "33.33%"}));
  EXPECT_EQ(s.Of("text")[0]->x0, labelX);
  EXPECT_EQ(s.Of("text")[1]->x0, labelX + TextWidth(s, "Automatic Withdrawals JJK"));

  RecordingSurface six;
  DLL<PieStruct> many;
  Slices(many, {6, 5, 4, 3, 2, 1});
  DrawPieGraph(six, 600, 400, many, kPiePayees);
  // The sixth slice lies between the olive one and the red first one, and takes green rather than
  // red again.
  std::vector<Colour> colours;
  for (const auto* pie : six.Of("pie")) colours.push_back(pie->fill);
  EXPECT_EQ(colours, (std::vector<Colour>{kRed, kGreen, kBlue, kOrange, kOlive, kGreen}));
  EXPECT_EQ(six.Of("text")[2]->colour, kGreen);
}

// One part in 2,000,001 is far less than a pixel of arc, so both rays would end on one point and
// read as a full turn. The slice is left out of the circle, but it still uses up green and keeps
// its legend row.
TEST(PieGraph, ASliverIsNotDrawnAsAWholeEllipse) {
  RecordingSurface s;
  DLL<PieStruct> slices;
  Slices(slices, {1000000, 1, 1000000});
  DrawPieGraph(s, 600, 400, slices, kPiePayees);
  auto pies = s.Of("pie");
  ASSERT_EQ(pies.size(), 2u);
  EXPECT_EQ(pies[1]->fill, kBlue);
  EXPECT_EQ(s.TextsAt(5 * 16), (std::vector<std::string>{"P2", "0.00%"}));
}

// Eight slices start at text row 4 (y = 64), nine at row 1 (y = 16).
TEST(PieGraph, TheLegendStartsHigherFromNineSlices) {
  for (int count : {8, 9}) {
    RecordingSurface s;
    DLL<PieStruct> slices;
    Slices(slices, std::vector<int32_t>(static_cast<size_t>(count), 10));
    DrawPieGraph(s, 600, 400, slices, kPiePayees);
    EXPECT_EQ(s.Of("text")[0]->y0, (count < 9 ? 4 : 1) * 16) << count;
  }
}

// A single slice would also have coinciding rays, so an ellipse call replaces the pie call. On the
// debits pie the legend shows the type's name instead of the label P1.
TEST(PieGraph, OneSliceIsAWholeRedEllipseAndDebitsShowTheirTypes) {
  RecordingSurface s;
  DLL<PieStruct> slices;
  Slices(slices, {5}, kAutomaticWithdrawal);
  DrawPieGraph(s, 600, 400, slices, kPieDebits);
  ASSERT_EQ(s.Of("ellipse").size(), 1u);
  EXPECT_EQ(s.Of("ellipse")[0]->fill, kRed);
  EXPECT_EQ(s.TextsAt(4 * 16), (std::vector<std::string>{"Automatic Withdrawals ", "100.00%"}));
}

// The checks add up to 3,000,000,000, beyond INT32_MAX. Clamped amounts would give 2,147,483,647 /
// 3,147,483,647 = 68.22%, while the whole sums give 3 / 4 = 75.00%.
TEST(PieGraph, SharesAndAnglesComeFromTheWholeSums) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "1", "3", "1", "1998", "A", "1500000000"));  // 15,000,000.00
  Append(entries, MakeEntry(0, kCheck, "2", "3", "2", "1998", "B", "1500000000"));
  Append(entries, MakeEntry(0, kAtmWithdrawal, "", "3", "3", "1998", "C", "1000000000"));
  GraphSource source{&entries, 0, {"1", "1", "1998", "31", "12", "1998"}};
  RecordingSurface s;
  EXPECT_EQ(DrawGraph(s, 600, 400, kPieDebits, source, false), kGraphDrawn);
  EXPECT_EQ(s.TextsAt(4 * 16), (std::vector<std::string>{"Check ", "75.00%"}));
  EXPECT_EQ(s.TextsAt(5 * 16), (std::vector<std::string>{"ATM Withdrawals ", "25.00%"}));
  // Three quarters round from the right-hand side ends at the bottom of the circle.
  auto pies = s.Of("pie");
  ASSERT_EQ(pies.size(), 2u);
  // Angles run anticlockwise while y grows downwards: right, top, left, then the bottom at 200 +
  // 144.
  EXPECT_EQ(pies[0]->rayX1, 150);
  EXPECT_EQ(pies[0]->rayY1, 344);
}

// On screen, 600 by 400 gives a box ending at 600 / 2 - 10 = 290 and 400 - 20 = 380. On paper,
// half the width stands in for the height: 2400 / 2 - 10 = 1190 and 1200 - 20 = 1180, not 2980.
// The deposit is no debit, so one slice remains.
TEST(PieGraph, OnPaperThePieBoxIsHalfAsHighAsWide) {
  RecordingSurface s;
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "1", "2", "3", "1998", "A", "100"));
  Append(entries, MakeEntry(0, kDeposit, "", "2", "3", "1998", "B", "100"));
  GraphSource source{&entries, 0, {"1", "1", "1998", "31", "12", "1998"}};
  EXPECT_EQ(DrawGraph(s, 2400, 3000, kPieDebits, source, true), kGraphDrawn);
  auto ellipse = s.Of("ellipse");
  ASSERT_EQ(ellipse.size(), 1u);
  EXPECT_EQ(std::vector<int>({ellipse[0]->x0, ellipse[0]->y0, ellipse[0]->x1, ellipse[0]->y1}),
            std::vector<int>({20, 20, 1190, 1180}));
}

}  // namespace

// From 100.00 the balance goes to -200.00, 300.00 and 200.00, which gives the two extremes. No
// graph yields no words, while a kind without entries says so.
TEST(GraphWords, LineGraphsSayTheirDatesAndValuesAndPiesTheirShares) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "101", "3", "7", "1998", "Rent", "30000"));
  Append(entries, MakeEntry(0, kDeposit, "", "4", "2", "1998", "Salary", "50000"));
  Append(entries, MakeEntry(0, kCheck, "102", "3", "20", "1999", "Rent", "10000"));
  GraphSource source{&entries, 10000, {"1", "1", "1998", "31", "12", "1999"}};
  struct Case {
    GraphKind kind;
    const char* words;
  };
  const Case cases[] = {
      {kNoGraph, ""},
      {kGraphBalance, "From 3/7/98 to 3/20/99, lowest -200.00, highest 300.00"},
      {kGraphChecks, "From 3/7/98 to 3/20/99, lowest 100.00, highest 300.00"},
      {kGraphInterest, "Nothing to draw"},
      {kPieDebits, "Check 100.00%"},
      {kPiePayees, "Rent 100.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeGraph(c.kind, source), c.words) << c.kind;
  // Checks are now 400.00 of 600.00. Both shares are cut to two places, so they add up to 99.99.
  Append(entries, MakeEntry(0, kAtmWithdrawal, "", "5", "1", "1998", "Cash", "20000"));
  EXPECT_EQ(DescribeGraph(kPieDebits, source), "Check 66.66%, ATM Withdrawals 33.33%");
}

TEST(GraphDrawing, HighContrastTakesTheSystemColours) {
  const ContrastColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "101", "3", "7", "1998", "Rent", "30000"));
  Append(entries, MakeEntry(0, kDeposit, "", "4", "2", "1998", "Salary", "50000"));
  GraphSource source{&entries, 10000, {"1", "1", "1998", "31", "12", "1998"}};
  RecordingSurface s;
  s.SetContrast(system);
  ASSERT_EQ(DrawGraph(s, 600, 400, kGraphBalance, source, false), kGraphDrawn);
  ASSERT_EQ(s.calls[0].kind, "box");
  EXPECT_TRUE(s.calls[0].colour == system.window);
  for (size_t i = 1; i < s.calls.size(); ++i) {
    const RecordingSurface::Call& call = s.calls[i];
    Colour expected = system.windowText;
    if (call.kind == "ellipse") expected = system.highlight;
    if (call.kind == "dotted") expected = system.greyText;  // the zero line
    Colour drawn = call.kind == "ellipse" ? call.fill : call.colour;
    if (call.kind != "right") {
      EXPECT_TRUE(drawn == expected) << call.kind << " " << i;
    }
  }
  // Without a dotted call the grey case in the loop would have gone untested.
  EXPECT_FALSE(s.Of("dotted").empty());
}
