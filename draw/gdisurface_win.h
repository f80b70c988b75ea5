// The painters' drawing surface on a GDI device context.
#pragma once

#include <windows.h>

#include <cstdint>

#include "draw/drawsurface.h"

// A pen or brush made once and kept while the same one is asked for again:
// a graph of many points draws with one pen instead of making one per line.
class KeptGdiObject {
 public:
  KeptGdiObject() = default;
  ~KeptGdiObject() {
    if (object_ != nullptr) DeleteObject(object_);
  }
  KeptGdiObject(const KeptGdiObject&) = delete;
  KeptGdiObject& operator=(const KeptGdiObject&) = delete;
  template <typename Make>
  HGDIOBJ Get(uint64_t key, Make make) {
    if (object_ == nullptr || key != key_) {
      if (object_ != nullptr) DeleteObject(object_);
      object_ = make();
      key_ = key;
    }
    return object_;
  }

 private:
  HGDIOBJ object_ = nullptr;
  uint64_t key_ = 0;
};

class GdiSurface : public DrawSurface {
 public:
  explicit GdiSurface(HDC dc) : dc_(dc) {}
  int CharWidth(unsigned char c) override;
  void CharWidths(int (&widths)[256]) override;
  void Line(int x0, int y0, int x1, int y1, int width, Colour colour) override;
  void Text(int x, int y, const std::string& text, Colour colour) override;
  void CentredText(int left, int top, int right, int bottom, const std::string& text) override;
  void Invert(int left, int top, int right, int bottom) override;
  void FocusFrame(int left, int top, int right, int bottom) override;
  void Box(int left, int top, int right, int bottom, Colour fill) override;
  FontMetrics Metrics() override;
  void DottedLine(int x0, int y0, int x1, int y1, Colour colour) override;
  void Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) override;
  void Pie(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, Colour outline,
           Colour fill) override;
  void RightText(int left, int top, int right, int bottom, const std::string& text) override;
  bool TakesPictures() override;
  void Picture(int x, int y, int width, int height, const uint32_t* pixels) override;
  std::vector<bool> EllipsePixels(int width, int height) override;

 private:
  HDC dc_;
  // Selected only while one call draws, so that none is deleted selected.
  KeptGdiObject linePen_, ellipsePen_, ellipseBrush_;
};

// A 32-bit bitmap of the given size, 0xRRGGBB pixels in rows from the top.
BITMAPINFO TopDownPixels(int width, int height);

// A GDI object selected into a device context for one scope, then deleted.
class ScopedGdiObject {
 public:
  ScopedGdiObject(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~ScopedGdiObject() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};

// The register's font: the system's message font for `dpi`, not the stock
// system font (which Wine measures very wide).
HFONT CreateRegisterFont(int dpi);

// The system's colours while the screen is in high contrast, else nothing.
std::optional<ContrastColours> HighContrastColours();
// On or off whatever the system says (Wine always says off, so its tests
// turn high contrast on here); nullopt follows the system again.
void OverrideHighContrast(std::optional<bool> on);
