#include "draw/graphmarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr Colour kBlue{0, 0, 255};

// The marks' colours: the system's while the screen is in high contrast.
struct MarkColours {
  Colour background, line, marker;
};
MarkColours ColoursOf(const DrawSurface& surface) {
  const std::optional<ContrastColours>& contrast = surface.Contrast();
  if (!contrast) return {kWhite, kBlack, kBlue};
  return {contrast->window, contrast->windowText, contrast->highlight};
}
uint32_t PixelOf(Colour colour) {
  return (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue;
}
// Four million pixels, 16 MB: any screen's graph; a printer page takes calls.
constexpr int64_t kMostPicturePixels = int64_t{1} << 22;

// Pixels that later marks surely paint, a bit each, kept by column so that
// the upright spans a dense graph is made of are a few words.
class Coverage {
 public:
  // Larger surfaces (a printer page is about 5,000 by 6,600) are drawn whole.
  static constexpr int64_t kMostPixels = int64_t{1} << 27;

  Coverage(int width, int height)
      : width_(width), height_(height), words_((height + 63) / 64), bits_(static_cast<size_t>(width) * words_) {}

  // Whether every pixel of column x from row top to row bottom is covered;
  // pixels off the surface never are.
  bool Covered(int x, int top, int bottom) const {
    if (x < 0 || x >= width_ || top < 0 || bottom >= height_) return false;
    const uint64_t* column = &bits_[static_cast<size_t>(x) * words_];
    for (int row = top; row <= bottom;) {
      int word = row / 64, last = std::min(bottom, word * 64 + 63);
      uint64_t mask = Mask(row % 64, last % 64);
      if ((column[word] & mask) != mask) return false;
      row = last + 1;
    }
    return true;
  }

  void Cover(int x, int top, int bottom) {
    if (x < 0 || x >= width_) return;
    top = std::max(top, 0);
    bottom = std::min(bottom, height_ - 1);
    uint64_t* column = &bits_[static_cast<size_t>(x) * words_];
    for (int row = top; row <= bottom;) {
      int word = row / 64, last = std::min(bottom, word * 64 + 63);
      column[word] |= Mask(row % 64, last % 64);
      row = last + 1;
    }
  }

 private:
  static uint64_t Mask(int first, int last) {
    uint64_t upTo = last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((uint64_t{1} << first) - 1);
  }

  int width_, height_, words_;
  std::vector<uint64_t> bits_;
};

// Every pixel the mark may reach.
bool Hidden(const Coverage& coverage, const GraphMark& m) {
  int left = std::min(m.x0, m.x1), right = std::max(m.x0, m.x1);
  int top = std::min(m.y0, m.y1), bottom = std::max(m.y0, m.y1);
  if (m.marker) {
    --left;
    --top;
  }
  for (int x = left; x <= right; ++x)
    if (!coverage.Covered(x, top, bottom)) return false;
  return true;
}

// The pixels the mark surely paints: the pixel centres inside the ellipse
// shrunk by one pixel; the pixels strictly between a line's ends when it is
// upright or level (the end pixels are left to the platform's rules).
class SurePixels {
 public:
  void AddTo(Coverage& coverage, const GraphMark& m) {
    if (m.marker) {
      if (m.x1 - m.x0 != width_ || m.y1 - m.y0 != height_) MakeCore(m.x1 - m.x0, m.y1 - m.y0);
      for (const Span& span : core_) coverage.Cover(m.x0 + span.column, m.y0 + span.top, m.y0 + span.bottom);
    } else if (m.x0 == m.x1) {
      coverage.Cover(m.x0, std::min(m.y0, m.y1) + 1, std::max(m.y0, m.y1) - 1);
    } else if (m.y0 == m.y1) {
      for (int x = std::min(m.x0, m.x1) + 1; x < std::max(m.x0, m.x1); ++x) coverage.Cover(x, m.y0, m.y0);
    }
  }

 private:
  struct Span {
    int column, top, bottom;  // from the box's top left corner
  };

  // Every marker of a graph has one size: its core is worked out once.
  void MakeCore(int width, int height) {
    width_ = width;
    height_ = height;
    core_.clear();
    double rx = width / 2.0 - 1, ry = height / 2.0 - 1;
    if (rx <= 0 || ry <= 0) return;
    double cx = width / 2.0, cy = height / 2.0;
    for (int x = 0; x < width; ++x) {
      double dx = (x + 0.5 - cx) / rx;
      if (dx * dx > 1) continue;
      double reach = ry * std::sqrt(1 - dx * dx);
      core_.push_back({x, static_cast<int>(std::ceil(cy - reach - 0.5)), static_cast<int>(std::floor(cy + reach - 0.5))});
    }
  }

  int width_ = -1, height_ = -1;
  std::vector<Span> core_;
};

// Which marks have an equal one later: an open-addressed table of indices.
std::vector<bool> LastOfEach(const std::vector<GraphMark>& marks) {
  size_t capacity = 16;
  while (capacity < 2 * marks.size()) capacity *= 2;
  std::vector<int64_t> slots(capacity, -1);
  std::vector<bool> last(marks.size());
  for (size_t i = marks.size(); i-- > 0;) {
    const GraphMark& m = marks[i];
    uint64_t h = m.marker ? 1 : 0;
    for (int v : {m.x0, m.y0, m.x1, m.y1}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    size_t slot = static_cast<size_t>(h ^ (h >> 31)) & (capacity - 1);
    while (slots[slot] >= 0 && !(marks[static_cast<size_t>(slots[slot])] == m)) slot = (slot + 1) & (capacity - 1);
    last[i] = slots[slot] < 0;
    if (last[i]) slots[slot] = static_cast<int64_t>(i);
  }
  return last;
}

}  // namespace

MarkCanvas::MarkCanvas(DrawSurface& shapes, int left, int top, int width, int height)
    : shapes_(shapes),
      left_(left), top_(top), width_(width), height_(height),
      background_(PixelOf(ColoursOf(shapes).background)),
      line_(PixelOf(ColoursOf(shapes).line)),
      marker_(PixelOf(ColoursOf(shapes).marker)),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), background_) {}

void MarkCanvas::Set(int x, int y, uint32_t colour) {
  x -= left_;
  y -= top_;
  if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

uint32_t MarkCanvas::At(int x, int y) const {
  x -= left_;
  y -= top_;
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return background_;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

// Every marker of a graph has one size: its shape is asked for once.
void MarkCanvas::MakeStencil(int width, int height) {
  stencilWidth_ = width;
  stencilHeight_ = height;
  std::vector<bool> pixels = shapes_.EllipsePixels(width, height);
  stencil_.assign(static_cast<size_t>(height + 2), {0, 0});
  for (int row = 0; row < height + 2; ++row) {
    int first = width + 2, end = 0;
    for (int x = 0; x < width + 2; ++x) {
      if (!pixels[static_cast<size_t>(row) * (width + 2) + x]) continue;
      first = std::min(first, x);
      end = x + 1;
    }
    stencil_[static_cast<size_t>(row)] = {first - 1, end - 1};
  }
}

void MarkCanvas::Paint(const GraphMark& m) {
  if (m.marker) {
    int width = m.x1 - m.x0, height = m.y1 - m.y0;
    if (width != stencilWidth_ || height != stencilHeight_) MakeStencil(width, height);
    for (int row = -1; row <= height; ++row) {
      const std::pair<int, int>& span = stencil_[static_cast<size_t>(row + 1)];
      for (int x = span.first; x < span.second; ++x) Set(m.x0 + x, m.y0 + row, marker_);
    }
    return;
  }
  int x = m.x0, y = m.y0;
  int dx = std::abs(m.x1 - x), stepX = x < m.x1 ? 1 : -1;
  int dy = -std::abs(m.y1 - y), stepY = y < m.y1 ? 1 : -1;
  int error = dx + dy;
  while (x != m.x1 || y != m.y1) {
    Set(x, y, line_);
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

namespace {

// The region of a picture of all the marks: inside the white area, and not
// so large that calls would cost less than its memory. Empty when none.
struct Region {
  int left = 0, top = 0, width = 0, height = 0;
};

Region PictureRegion(DrawSurface& surface, const std::vector<GraphMark>& marks, int width, int height) {
  if (marks.empty() || !surface.TakesPictures()) return {};
  int left = width, top = height, right = -1, bottom = -1;
  for (const GraphMark& m : marks) {
    int grow = m.marker ? 1 : 0;
    left = std::min({left, m.x0 - grow, m.x1});
    top = std::min({top, m.y0 - grow, m.y1});
    right = std::max({right, m.x0, m.x1});
    bottom = std::max({bottom, m.y0, m.y1});
  }
  if (left < 1 || top < 1 || right > width - 2 || bottom > height - 2) return {};
  Region region{left, top, right - left + 1, bottom - top + 1};
  if (int64_t{region.width} * region.height > kMostPicturePixels) return {};
  return region;
}

}  // namespace

void DrawVisibleMarks(DrawSurface& surface, const std::vector<GraphMark>& marks, int width, int height) {
  std::vector<bool> drawn = LastOfEach(marks);
  if (width > 0 && height > 0 && int64_t{width} * height <= Coverage::kMostPixels) {
    // From the last mark back: what is known to lie under later marks.
    Coverage coverage(width, height);
    SurePixels sure;
    for (size_t i = marks.size(); i-- > 0;) {
      if (drawn[i] && Hidden(coverage, marks[i])) drawn[i] = false;
      sure.AddTo(coverage, marks[i]);
    }
  }
  Region region = PictureRegion(surface, marks, width, height);
  if (region.width > 0) {
    MarkCanvas canvas(surface, region.left, region.top, region.width, region.height);
    for (size_t i = 0; i < marks.size(); ++i)
      if (drawn[i]) canvas.Paint(marks[i]);
    surface.Picture(region.left, region.top, region.width, region.height, canvas.Pixels().data());
    return;
  }
  MarkColours colours = ColoursOf(surface);
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!drawn[i]) continue;
    const GraphMark& m = marks[i];
    if (m.marker) surface.Ellipse(m.x0, m.y0, m.x1, m.y1, colours.marker, colours.marker);
    else surface.Line(m.x0, m.y0, m.x1, m.y1, 1, colours.line);
  }
}
