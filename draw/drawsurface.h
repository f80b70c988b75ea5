// What the painters draw on: the screen or a printer through GDI, or a
// recording for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/dpiscale.h"

struct Colour {
  uint8_t red, green, blue;
  bool operator==(const Colour& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// The system's colours, which the painters take instead of their own while
// the screen is in high contrast.
struct ContrastColours {
  Colour window, windowText, highlight, highlightText, greyText;
};

// The font's measures, as the graphs lay out their margins and ticks.
struct FontMetrics {
  int height;        // line height
  int maxCharWidth;  // widest character
};

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual int CharWidth(unsigned char c) = 0;
  // All 256 character widths of the current font; surfaces that can ask for
  // them in one call do so.
  virtual void CharWidths(int (&widths)[256]) {
    for (int c = 0; c < 256; ++c) widths[c] = CharWidth(static_cast<unsigned char>(c));
  }
  // A straight line drawn with a solid pen of the given width.
  virtual void Line(int x0, int y0, int x1, int y1, int width, Colour colour) = 0;
  // Text with its top left corner at (x, y), over a transparent background.
  virtual void Text(int x, int y, const std::string& text, Colour colour) = 0;
  virtual void CentredText(int left, int top, int right, int bottom, const std::string& text) = 0;
  virtual void Invert(int left, int top, int right, int bottom) = 0;
  // The system's dotted frame of the keyboard focus; a page has none.
  virtual void FocusFrame(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // A rectangle filled with `fill` and outlined with a 1-pixel black pen.
  virtual void Box(int left, int top, int right, int bottom, Colour fill) = 0;
  virtual FontMetrics Metrics() = 0;
  // A 1-pixel dotted line.
  virtual void DottedLine(int x0, int y0, int x1, int y1, Colour colour) = 0;
  // An ellipse in the box, outlined and filled.
  virtual void Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) = 0;
  // The sector of the ellipse in the box from the ray through (x0, y0)
  // counter-clockwise to the ray through (x1, y1), outlined and filled.
  virtual void Pie(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, Colour outline,
                   Colour fill) = 0;
  // One line of black text aligned to the right edge of the box.
  virtual void RightText(int left, int top, int right, int bottom, const std::string& text) = 0;
  // Whether Picture draws: a screen copies many pixels faster than it draws
  // many small shapes; a printer and a recording do not take pictures.
  virtual bool TakesPictures() { return false; }
  // Pixels (0xRRGGBB, rows from the top) with their top left corner at (x, y).
  virtual void Picture(int /*x*/, int /*y*/, int /*width*/, int /*height*/, const uint32_t* /*pixels*/) {}
  // Which pixels Ellipse fills for a box of the given size: rows of
  // width + 2 from one pixel above and left of the box to one below and right
  // of it, so that a picture's markers take the surface's own shape. By
  // default the pixels whose centres lie inside the ellipse.
  virtual std::vector<bool> EllipsePixels(int width, int height);

  // The screen's DPI: fixed marks, margins and pens are given for 96 and
  // drawn scaled. A printer page keeps them as given.
  void SetDpi(int dpi) { dpi_ = dpi; }
  int Scaled(int pixels) const { return ScaleForDpi(pixels, dpi_); }

  // Set on a screen in high contrast; the fixed black of the outlines and
  // the right-aligned texts is then the window's text colour.
  void SetContrast(std::optional<ContrastColours> colours) { contrast_ = colours; }
  const std::optional<ContrastColours>& Contrast() const { return contrast_; }
  // Black, or the window's text colour in high contrast.
  Colour Ink() const { return contrast_ ? contrast_->windowText : kBlack; }
  // White, or the window's colour in high contrast.
  Colour Paper() const { return contrast_ ? contrast_->window : kWhite; }

 private:
  int dpi_ = kBaseDpi;
  std::optional<ContrastColours> contrast_;
};

// Sum of the character widths, for a few texts.
int TextWidth(DrawSurface& surface, const std::string& text);

// The character widths of a surface's current font, taken once, so that
// many texts can be measured without asking the surface for each character.
class CharWidthTable {
 public:
  explicit CharWidthTable(DrawSurface& surface) { surface.CharWidths(width_); }
  int Of(unsigned char c) const { return width_[c]; }
  // Sum of the character widths, as TextWidth gives it.
  int Of(const char* text) const;
  int Of(const std::string& text) const;

 private:
  int width_[256];
};
