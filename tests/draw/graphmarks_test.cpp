#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "analysis/graphdraw.h"
#include "draw/graphmarks.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"

namespace {

constexpr int kWidth = 300, kHeight = 200;
constexpr uint32_t kBluePixel = 0x0000FF, kBlackPixel = 0, kWhitePixel = 0xFFFFFF;

// The shapes a surface may give its ellipses: pixel centres inside the
// ellipse, one pixel beyond the box all round, or a smaller disc.
enum class Shape { kDisc, kSpill, kSmall };

// Records the calls and paints each marker and line as the canvas would, or
// takes the picture; either way the test reads the pixels.
class PaintingSurface : public RecordingSurface {
 public:
  explicit PaintingSurface(bool takesPictures, Shape shape = Shape::kDisc)
      : takesPictures_(takesPictures),
        shape_(shape),
        canvas_(*this, 0, 0, kWidth, kHeight),
        pixels_(kWidth * kHeight, kWhitePixel) {}
  void Line(int x0, int y0, int x1, int y1, int width, Colour colour) override {
    RecordingSurface::Line(x0, y0, x1, y1, width, colour);
    canvas_.Paint({false, x0, y0, x1, y1});
  }
  void Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) override {
    RecordingSurface::Ellipse(left, top, right, bottom, outline, fill);
    canvas_.Paint({true, left, top, right, bottom});
  }
  bool TakesPictures() override { return takesPictures_; }
  void Picture(int x, int y, int width, int height, const uint32_t* pixels) override {
    ++pictures;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        pixels_[static_cast<size_t>(y + row) * kWidth + x + column] = pixels[row * width + column];
  }
  std::vector<bool> EllipsePixels(int width, int height) override {
    if (shape_ == Shape::kDisc) return DrawSurface::EllipsePixels(width, height);
    std::vector<bool> pixels(static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2), shape_ == Shape::kSpill);
    if (shape_ == Shape::kSmall) {
      double rx = width / 2.0, ry = height / 2.0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          double dx = (x + 0.5 - rx) / (rx - 0.5), dy = (y + 0.5 - ry) / (ry - 0.5);
          pixels[static_cast<size_t>(y + 1) * (width + 2) + x + 1] = dx * dx + dy * dy <= 1;
        }
    }
    return pixels;
  }
  uint32_t At(int x, int y) const {
    uint32_t painted = canvas_.At(x, y);
    return painted != kWhitePixel ? painted : pixels_[static_cast<size_t>(y) * kWidth + x];
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(At(x, y));
    return all;
  }
  int pictures = 0;

 private:
  bool takesPictures_;
  Shape shape_;
  MarkCanvas canvas_;
  std::vector<uint32_t> pixels_;
};

std::vector<uint32_t> EveryMarkDrawn(const std::vector<GraphMark>& marks, Shape shape) {
  PaintingSurface every(false, shape);
  for (const GraphMark& m : marks)
    if (m.marker) every.Ellipse(m.x0, m.y0, m.x1, m.y1, kBlack, kBlack);
    else every.Line(m.x0, m.y0, m.x1, m.y1, 1, kBlack);
  return every.Pixels();
}

// Draws the marks with calls left out and as a picture, and answers how
// many calls were left; both must give the pixels of every mark drawn.
size_t ExpectSameAsEveryMark(const std::vector<GraphMark>& marks, Shape shape, const std::string& name) {
  PaintingSurface fewer(false, shape), picture(true, shape);
  DrawVisibleMarks(fewer, marks, kWidth, kHeight);
  DrawVisibleMarks(picture, marks, kWidth, kHeight);
  std::vector<uint32_t> every = EveryMarkDrawn(marks, shape);
  EXPECT_EQ(fewer.Pixels(), every) << name;
  EXPECT_EQ(picture.Pixels(), every) << name;
  EXPECT_EQ(picture.pictures, 1) << name;
  EXPECT_TRUE(picture.calls.empty()) << name;
  return fewer.calls.size();
}

// Joins that run up and down a few columns with markers over them, and some
// marks twice, as a graph of many years piles them up.
std::vector<GraphMark> PiledMarks(uint32_t seed, int marker) {
  std::mt19937 random(seed);
  std::vector<GraphMark> marks = {{false, 20, 20, 20, 180}, {false, 20, 180, 280, 180}};
  int x = 20, y = 100;
  for (int i = 0; i < 3000; ++i) {
    int nextX = std::min(x + (random() % 50 == 0 ? 1 + static_cast<int>(random() % 3) : 0), 270);
    int nextY = std::clamp(y + static_cast<int>(random() % 61) - 30, 20, 180);
    if (random() % 40 == 0) nextY = y;  // level
    marks.push_back({false, x, y, nextX, nextY});
    marks.push_back({true, nextX - marker, nextY - marker, nextX + marker, nextY + marker});
    if (random() % 30 == 0) marks.push_back(marks[marks.size() - 3]);
    x = nextX;
    y = nextY;
  }
  return marks;
}

}  // namespace

TEST(GraphMarks, LeavingOutHiddenCallsOrDrawingOnePictureKeepsEveryPixel) {
  for (Shape shape : {Shape::kDisc, Shape::kSpill, Shape::kSmall})
    for (uint32_t seed : {1u, 2u, 3u})
      for (int marker : {3, 4, 6}) {
        std::vector<GraphMark> marks = PiledMarks(seed, marker);
        std::string name = std::to_string(static_cast<int>(shape)) + " " + std::to_string(seed) + " " +
                           std::to_string(marker);
        EXPECT_LT(ExpectSameAsEveryMark(marks, shape, name), marks.size() / 2) << name;
      }
}

TEST(GraphMarks, AMarkShowingOnlyAtAnEdgeIsDrawn) {
  // The first mark shows only at the later line's end pixel, or where its
  // marker reaches past its box.
  std::vector<GraphMark> spilling = {{true, 10, 10, 16, 16}};
  for (int x = 10; x <= 16; ++x) spilling.push_back({false, x, 9, x, 17});
  struct Case {
    std::vector<GraphMark> marks;
    Shape shape;
  } cases[] = {{{{false, 10, 20, 10, 21}, {false, 10, 30, 10, 20}}, Shape::kDisc},   // up
               {{{false, 10, 20, 10, 19}, {false, 10, 10, 10, 20}}, Shape::kDisc},   // down
               {{{false, 20, 10, 21, 10}, {false, 30, 10, 20, 10}}, Shape::kDisc},   // left
               {{{false, 20, 10, 19, 10}, {false, 10, 10, 20, 10}}, Shape::kDisc},   // right
               {spilling, Shape::kSpill}};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ExpectSameAsEveryMark(cases[i].marks, cases[i].shape, std::to_string(i)), cases[i].marks.size()) << i;
}

TEST(GraphMarks, LeftOutCallsKeepEveryPixelUpToTheSurfaceEdgesAndUnderDiagonalJoins) {
  // Three whole words a column: a row past the last would be read from the
  // next column, or past the last column's end.
  constexpr int kRows = 192;
  std::vector<GraphMark> pastLastColumn = {{false, kWidth - 10, 100, kWidth, 100}};
  for (int x = kWidth - 10; x < kWidth; ++x) pastLastColumn.push_back({false, x, 98, x, 102});
  struct Case {
    const char* what;
    std::vector<GraphMark> marks;
  } cases[] = {
      {"a join to the column past the last, its row covered later", pastLastColumn},
      {"an upright in the last column to the row past the last",
       {{false, kWidth - 1, 180, kWidth - 1, kRows}, {false, kWidth - 1, 170, kWidth - 1, kRows + 2}}},
      {"a marker in the last column and row", {{true, kWidth - 4, kRows - 4, kWidth, kRows}}},
      {"a level run under a diagonal join", {{false, 50, 50, 60, 50}, {false, 49, 50, 61, 58}}},
      {"a level run under a diagonal join that falls", {{false, 50, 50, 60, 50}, {false, 61, 50, 49, 42}}},
  };
  auto expectSame = [&](const std::vector<GraphMark>& marks, const std::string& what) {
    PaintingSurface fewer(false);
    DrawVisibleMarks(fewer, marks, kWidth, kRows);
    std::vector<uint32_t> drawn = fewer.Pixels(), every = EveryMarkDrawn(marks, Shape::kDisc);
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != every[i];
    EXPECT_EQ(differ, 0u) << what;
  };
  for (const Case& c : cases) expectSame(c.marks, c.what);

  // Short random piles at the corner: joins of every slope, level and
  // upright ones among them, and markers reaching past the edges.
  std::mt19937 random(11);
  auto near = [&](int edge) { return edge - 12 + static_cast<int>(random() % 14); };
  for (int round = 0; round < 40; ++round) {
    std::vector<GraphMark> marks;
    for (int i = 0; i < 30; ++i) {
      int x = near(kWidth), y = near(kRows);
      if (random() % 3 == 0) {
        marks.push_back({true, x - 3, y - 3, x + 3, y + 3});
        continue;
      }
      int x1 = near(kWidth), y1 = random() % 4 == 0 ? y : near(kRows);
      marks.push_back({false, x, y, random() % 4 == 0 ? x : x1, y1});
    }
    expectSame(marks, "round " + std::to_string(round));
  }
}

TEST(GraphMarks, EachMarkPaintsOverTheOnesBefore) {
  PaintingSurface surface(true);
  // A marker, a line through it, then a marker on the line's far half.
  DrawVisibleMarks(surface,
                   {{true, 47, 47, 53, 53}, {false, 40, 50, 70, 50}, {true, 57, 47, 63, 53}},
                   kWidth, kHeight);
  EXPECT_EQ(surface.At(49, 50), kBlackPixel);  // the line over the first marker
  EXPECT_EQ(surface.At(49, 49), kBluePixel);
  EXPECT_EQ(surface.At(60, 50), kBluePixel);  // the second marker over the line
  EXPECT_EQ(surface.At(66, 50), kBlackPixel);
  EXPECT_EQ(surface.At(70, 50), kWhitePixel);  // a line stops before its end
  EXPECT_EQ(surface.At(53, 49), kWhitePixel);  // a box's right edge lies outside
}

TEST(GraphMarks, MarksReachingTheAreaEdgeOrAPrinterAreDrawnAsCalls) {
  struct Case {
    bool takesPictures;
    GraphMark mark;
  } cases[] = {{false, {true, 47, 47, 53, 53}}, {true, {true, 0, 47, 6, 53}}, {true, {false, 0, 10, 10, 10}},
               {true, {false, 10, 10, 299, 10}}};
  for (const Case& c : cases) {
    PaintingSurface surface(c.takesPictures);
    DrawVisibleMarks(surface, {c.mark}, kWidth, kHeight);
    EXPECT_EQ(surface.pictures, 0);
    EXPECT_EQ(surface.calls.size(), 1u);
  }
}

TEST(GraphMarks, ALineGraphOnAScreenIsOnePictureOverItsAxes) {
  PaintingSurface surface(true);
  DLL<Balances> points;
  for (const char* day : {"1", "5", "9"}) {
    Balances point{};
    SetField(point.year, "1998");
    SetField(point.month, "1");
    SetField(point.day, day);
    point.value = 100 * ReadNumber(day);
    points.InsertAfter(points.count, point);
  }
  ASSERT_TRUE(DrawLineGraph(surface, kWidth, kHeight, points, 0));
  EXPECT_EQ(surface.pictures, 1);
  EXPECT_TRUE(surface.Of("ellipse").empty());
  // The ticks are still calls, drawn after the picture; the axes lie in it.
  const RecordingSurface::Call* lastTick = surface.Of("line").back();
  int axisX = lastTick->x0, axisY = lastTick->y0;
  EXPECT_EQ(surface.At(axisX, axisY - 40), kBlackPixel);
  EXPECT_EQ(surface.At(axisX + 3, axisY - 40), kWhitePixel);
}

TEST(GraphMarks, HighContrastDrawsInTheSystemColours) {
  const ContrastColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  const std::vector<GraphMark> marks = {{true, 47, 47, 53, 53}, {false, 40, 60, 70, 60}};
  PaintingSurface picture(true), calls(false);
  picture.SetContrast(system);
  calls.SetContrast(system);
  DrawVisibleMarks(picture, marks, kWidth, kHeight);
  ASSERT_EQ(picture.pictures, 1);
  EXPECT_EQ(picture.At(50, 50), 0x030303u);  // the marker
  EXPECT_EQ(picture.At(50, 60), 0x020202u);  // the line
  EXPECT_EQ(picture.At(50, 55), 0x010101u);  // between them
  DrawVisibleMarks(calls, marks, kWidth, kHeight);
  ASSERT_EQ(calls.calls.size(), 2u);
  EXPECT_TRUE(calls.calls[0].fill == system.highlight);
  EXPECT_TRUE(calls.calls[1].colour == system.windowText);
}
