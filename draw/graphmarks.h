// The markers and joins of a line graph: a hundred thousand points drawn
// one call each would take the screen seconds, so they are drawn as one
// picture, or without the calls whose pixels later ones paint over.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "draw/drawsurface.h"

// A point's marker (the ellipse in the box) or the 1-pixel line that joins
// it to the point before.
struct GraphMark {
  bool marker;
  int x0, y0, x1, y1;
  bool operator==(const GraphMark& other) const {
    return marker == other.marker && x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
  }
};

// Draws `marks` in order over the white inside of a surface of the given size
// (its outline at the edges). A surface that takes pictures gets them as one
// picture of their pixels (see MarkCanvas for how close that comes to its
// own drawing); any other gets a call for each mark but those
// that are the same as a later one or lie surely under later ones. The rules
// for the latter are cautious: a line may reach any pixel of its bounding box
// and a marker any pixel of its box grown by one, while a marker surely
// covers its disc one pixel in from the edge and an upright or level line the
// pixels between its ends.
void DrawVisibleMarks(DrawSurface& surface, const std::vector<GraphMark>& marks, int width, int height);

// Marks painted into the pixels of a white region, nearly as a screen draws
// them: a marker takes exactly the shape the surface gives its ellipses; a
// line the pixels of a Bresenham walk from its start to before its end, where
// the screen's own line may round a few pixels the other way.
class MarkCanvas {
 public:
  MarkCanvas(DrawSurface& shapes, int left, int top, int width, int height);
  void Paint(const GraphMark& mark);
  // 0xRRGGBB at a point of the surface; the background off the region.
  uint32_t At(int x, int y) const;
  // Rows from the top.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  void Set(int x, int y, uint32_t colour);
  void MakeStencil(int width, int height);

  DrawSurface& shapes_;
  int left_, top_, width_, height_;
  uint32_t background_, line_, marker_;  // white, black and blue, or the system's
  std::vector<uint32_t> pixels_;
  int stencilWidth_ = -1, stencilHeight_ = -1;
  // From the row above the box to the one below: each row's first pixel and
  // the one past its last, from the box's left edge.
  std::vector<std::pair<int, int>> stencil_;
};
