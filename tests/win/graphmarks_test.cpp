// A dense graph's marks on real GDI: left-out calls change no pixel, and the
// picture drawn for the screen matches the calls it replaces but for a few
// pixels of its joins, which GDI's lines round otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "draw/gdisurface_win.h"
#include "draw/graphmarks.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

// A white area with its outline, as the graph's box leaves it, on a bitmap
// whose pixels the test reads.
class Bitmap {
 public:
  Bitmap() {
    BITMAPINFO info = TopDownPixels(kWidth, kHeight);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    GdiSurface(dc_).Box(0, 0, kWidth, kHeight, kWhite);
  }
  ~Bitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::vector<uint32_t> Pixels() const {
    GdiFlush();
    std::vector<uint32_t> pixels(bits_, bits_ + kWidth * kHeight);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};

// The same surface, as a printer would be: every mark a call.
class CallsOnly : public GdiSurface {
 public:
  using GdiSurface::GdiSurface;
  bool TakesPictures() override { return false; }
  void Line(int x0, int y0, int x1, int y1, int width, Colour colour) override {
    ++calls;
    GdiSurface::Line(x0, y0, x1, y1, width, colour);
  }
  void Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) override {
    ++calls;
    GdiSurface::Ellipse(left, top, right, bottom, outline, fill);
  }
  size_t calls = 0;
};

// Points in date order over a few columns, so that markers and joins pile
// up as on a graph of many years, with a few long joins and a sparse end.
std::vector<GraphMark> DenseMarks(int marker) {
  std::mt19937 random(7);
  std::vector<GraphMark> marks = {{false, 40, 30, 40, 260}, {false, 40, 260, 360, 260}};
  int x = 40, y = 200;
  for (int i = 0; i < 6000; ++i) {
    int nextX = std::min(x + (random() % 100 < 3 ? 1 : 0), 340);
    int nextY = i % 997 == 0 ? 30 + static_cast<int>(random() % 230) : std::clamp(y + static_cast<int>(random() % 41) - 20, 30, 260);
    if (i > 5900) nextX = std::min(x + 3, 340);
    if (i > 0) marks.push_back({false, x, y, nextX, nextY});
    marks.push_back({true, nextX - marker, nextY - marker, nextX + marker, nextY + marker});
    x = nextX;
    y = nextY;
  }
  return marks;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

}  // namespace

TEST(GraphMarks, OnGdiTheLeftOutCallsChangeNothingAndThePictureMatches) {
  for (int marker : {3, 6}) {  // 96 and 192 DPI
    std::vector<GraphMark> marks = DenseMarks(marker);
    Bitmap every, fewer, picture;
    GdiSurface everySurface(every.dc());
    for (const GraphMark& m : marks) {
      if (m.marker) everySurface.Ellipse(m.x0, m.y0, m.x1, m.y1, {0, 0, 255}, {0, 0, 255});
      else everySurface.Line(m.x0, m.y0, m.x1, m.y1, 1, kBlack);
    }
    CallsOnly fewerSurface(fewer.dc());
    DrawVisibleMarks(fewerSurface, marks, kWidth, kHeight);
    GdiSurface pictureSurface(picture.dc());
    ASSERT_TRUE(pictureSurface.TakesPictures());
    DrawVisibleMarks(pictureSurface, marks, kWidth, kHeight);

    std::vector<uint32_t> expected = every.Pixels();
    EXPECT_EQ(Differences(fewer.Pixels(), expected), 0) << marker;
    EXPECT_LT(fewerSurface.calls, marks.size() / 2) << marker;
    int painted = 0;
    for (uint32_t pixel : expected) painted += pixel != 0xFFFFFF;
    // The screen's own lines may round a few pixels otherwise; its markers are
    // the picture's.
    EXPECT_LT(Differences(picture.Pixels(), expected), painted / 200) << marker;
  }
}
