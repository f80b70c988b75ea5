#include "register/gdisurface_win.h"

#include "ui/dpi_win.h"

int GdiSurface::CharWidth(unsigned char c) {
  INT width = 0;
  if (!GetCharWidthA(dc_, c, c, &width)) return 0;
  return width;
}

void GdiSurface::CharWidths(int (&widths)[256]) {
  INT range[256];
  if (!GetCharWidth32A(dc_, 0, 255, range)) return DrawSurface::CharWidths(widths);
  for (int c = 0; c < 256; ++c) widths[c] = range[c];
}

namespace {

uint64_t KeyOf(Colour colour, uint32_t more = 0) {
  return (uint64_t{more} << 24) | RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

void GdiSurface::Line(int x0, int y0, int x1, int y1, int width, Colour colour) {
  // Flat ends, so that a thick horizontal line fills exactly its band.
  HGDIOBJ pen = linePen_.Get(KeyOf(colour, static_cast<uint32_t>(width)), [&] {
    LOGBRUSH brush = {BS_SOLID, RGB(colour.red, colour.green, colour.blue), 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr);
  });
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
  SelectObject(dc_, old);
}

void GdiSurface::Text(int x, int y, const std::string& text, Colour colour) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(colour.red, colour.green, colour.blue));
  TextOutA(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
  SetBkMode(dc_, OPAQUE);
  SetTextColor(dc_, RGB(0, 0, 0));
}

void GdiSurface::CentredText(int left, int top, int right, int bottom, const std::string& text) {
  RECT area = {left, top, right, bottom};
  SetBkMode(dc_, TRANSPARENT);
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_SINGLELINE);
  SetBkMode(dc_, OPAQUE);
}

void GdiSurface::Invert(int left, int top, int right, int bottom) {
  RECT area = {left, top, right, bottom};
  InvertRect(dc_, &area);
}

void GdiSurface::Box(int left, int top, int right, int bottom, Colour fill) {
  ScopedGdiObject brush(dc_, CreateSolidBrush(RGB(fill.red, fill.green, fill.blue)));
  ScopedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  Rectangle(dc_, left, top, right, bottom);
}

FontMetrics GdiSurface::Metrics() {
  TEXTMETRICA metrics = {};
  if (!GetTextMetricsA(dc_, &metrics)) return {0, 0};
  return {static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmMaxCharWidth)};
}

void GdiSurface::DottedLine(int x0, int y0, int x1, int y1, Colour colour) {
  ScopedGdiObject pen(dc_, CreatePen(PS_DOT, 1, RGB(colour.red, colour.green, colour.blue)));
  SetBkMode(dc_, TRANSPARENT);
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
  SetBkMode(dc_, OPAQUE);
}

void GdiSurface::Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) {
  HGDIOBJ brush = ellipseBrush_.Get(KeyOf(fill), [&] { return CreateSolidBrush(RGB(fill.red, fill.green, fill.blue)); });
  HGDIOBJ pen = ellipsePen_.Get(KeyOf(outline),
                                [&] { return CreatePen(PS_SOLID, 1, RGB(outline.red, outline.green, outline.blue)); });
  HGDIOBJ oldBrush = SelectObject(dc_, brush), oldPen = SelectObject(dc_, pen);
  ::Ellipse(dc_, left, top, right, bottom);
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
}

void GdiSurface::Pie(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, Colour outline,
                     Colour fill) {
  ScopedGdiObject brush(dc_, CreateSolidBrush(RGB(fill.red, fill.green, fill.blue)));
  ScopedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, RGB(outline.red, outline.green, outline.blue)));
  SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
  ::Pie(dc_, left, top, right, bottom, x0, y0, x1, y1);
}

void GdiSurface::RightText(int left, int top, int right, int bottom, const std::string& text) {
  RECT area = {left, top, right, bottom};
  SetBkMode(dc_, TRANSPARENT);
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &area, DT_RIGHT | DT_SINGLELINE);
  SetBkMode(dc_, OPAQUE);
}

HFONT CreateRegisterFont(int dpi) {
  NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(dpi);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}
