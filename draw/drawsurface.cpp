/*
 * Measures text by adding up character widths, and gives the default pixel shape of an ellipse.
 */
#include "draw/drawsurface.h"

int TextWidth(DrawSurface& surface, const std::string& text) {
  int width = 0;
  // Through unsigned char, as a negative char would not name a character from 128 to 255.
  for (char c : text) width += surface.CharWidth(static_cast<unsigned char>(c));
  return width;
}

int CharWidthTable::Of(const char* text) const {
  int width = 0;
  for (; *text != '\0'; ++text) width += width_[static_cast<unsigned char>(*text)];
  return width;
}

int CharWidthTable::Of(const std::string& text) const {
  int width = 0;
  for (char c : text) width += width_[static_cast<unsigned char>(c)];
  return width;
}

std::vector<bool> DrawSurface::EllipsePixels(int width, int height) {
  std::vector<bool> pixels(static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2));
  double rx = width / 2.0, ry = height / 2.0;
  for (int y = 0; y < height; ++y) {
    double dy = (y + 0.5 - ry) / ry;
    for (int x = 0; x < width; ++x) {
      double dx = (x + 0.5 - rx) / rx;
      // The + 1 skips the one-pixel border. In a 4 by 4 box a corner gives 0.5625 twice, 1.125,
      // and stays out.
      if (dx * dx + dy * dy <= 1) pixels[static_cast<size_t>(y + 1) * (width + 2) + (x + 1)] = true;
    }
  }
  return pixels;
}
