/*
 * Carries out the painters' calls on a device context that the surface uses but does not delete.
 * Lines and ellipses keep their pens and brushes from call to call, while boxes, pies and dotted
 * lines make theirs for a single call. Text settings stay in the context between calls, so one
 * text call can affect the next. EllipsePixels draws through a second surface on a bitmap, so that
 * markers in a picture match those GDI draws. The free functions supply the bitmap header, the
 * font and the high-contrast colours.
 */
#include "draw/gdisurface_win.h"

#include "ui/dpi_win.h"

int GdiSurface::CharWidth(unsigned char c) {
  INT width = 0;
  if (!GetCharWidthA(dc_, c, c, &width)) return 0;
  return width;
}

void GdiSurface::CharWidths(int (&widths)[256]) {
  INT range[256];
  // If the single call fails, the base class asks CharWidth for each character, which gives 0 for
  // one that fails too.
  if (!GetCharWidth32A(dc_, 0, 255, range)) return DrawSurface::CharWidths(widths);
  for (int c = 0; c < 256; ++c) widths[c] = range[c];
}

namespace {

// The colour fills the low 24 bits and `more` sits above them, so pens differing only in width get
// different keys: red at width 2 is 0x20000FF.
uint64_t KeyOf(Colour colour, uint32_t more = 0) {
  return (uint64_t{more} << 24) | RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

void GdiSurface::Line(int x0, int y0, int x1, int y1, int width, Colour colour) {
  // Flat ends, so that a thick horizontal line fills exactly its band. A thin
  // line takes the plain pen: a geometric one is drawn as a polygon, which
  // costs a graph of many thousand lines seconds.
  HGDIOBJ pen = linePen_.Get(KeyOf(colour, static_cast<uint32_t>(width)), [&] {
    COLORREF rgb = RGB(colour.red, colour.green, colour.blue);
    // Widths of 0 and below also give a one-pixel pen.
    if (width <= 1) return CreatePen(PS_SOLID, 1, rgb);
    LOGBRUSH brush = {BS_SOLID, rgb, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr);
  });
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
  // The kept pen must not stay selected, because the next Get with another key deletes it.
  SelectObject(dc_, old);
}

void GdiSurface::Text(int x, int y, const std::string& text, Colour colour) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(colour.red, colour.green, colour.blue));
  TextOutA(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
  SetBkMode(dc_, OPAQUE);
  // Leaves the ink colour set, not the one just used: CentredText sets no colour and draws with
  // whatever the context holds.
  Colour ink = Ink();
  SetTextColor(dc_, RGB(ink.red, ink.green, ink.blue));
}

void GdiSurface::CentredText(int left, int top, int right, int bottom, const std::string& text) {
  RECT area = {left, top, right, bottom};
  SetBkMode(dc_, TRANSPARENT);
  // Centred across the box only; the line sits at its top edge.
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_SINGLELINE);
  SetBkMode(dc_, OPAQUE);
}

void GdiSurface::Invert(int left, int top, int right, int bottom) {
  RECT area = {left, top, right, bottom};
  // Inverting the same area twice restores it.
  InvertRect(dc_, &area);
}

void GdiSurface::FocusFrame(int left, int top, int right, int bottom) {
  RECT area = {left, top, right, bottom};
  // Drawn by XOR, so a second call with the same box erases the frame.
  DrawFocusRect(dc_, &area);
}

void GdiSurface::Box(int left, int top, int right, int bottom, Colour fill) {
  ScopedGdiObject brush(dc_, CreateSolidBrush(RGB(fill.red, fill.green, fill.blue)));
  Colour ink = Ink();
  ScopedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, RGB(ink.red, ink.green, ink.blue)));
  // The right and bottom edges are exclusive: the outline's last column is right - 1.
  Rectangle(dc_, left, top, right, bottom);
}

FontMetrics GdiSurface::Metrics() {
  TEXTMETRICA metrics = {};
  // A failed query gives zero measures, which callers must be ready for.
  if (!GetTextMetricsA(dc_, &metrics)) return {0, 0};
  return {static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmMaxCharWidth)};
}

void GdiSurface::DottedLine(int x0, int y0, int x1, int y1, Colour colour) {
  ScopedGdiObject pen(dc_, CreatePen(PS_DOT, 1, RGB(colour.red, colour.green, colour.blue)));
  // Keeps what lies beneath visible between the dots; an opaque background would fill the gaps.
  SetBkMode(dc_, TRANSPARENT);
  MoveToEx(dc_, x0, y0, nullptr);
  LineTo(dc_, x1, y1);
  SetBkMode(dc_, OPAQUE);
}

void GdiSurface::Ellipse(int left, int top, int right, int bottom, Colour outline, Colour fill) {
  // Brush and pen are kept apart, so a new outline colour does not remake the brush.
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
  // Pie follows the context's arc direction; clockwise would draw the rest of the ellipse instead
  // of the sector.
  SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
  ::Pie(dc_, left, top, right, bottom, x0, y0, x1, y1);
}

void GdiSurface::RightText(int left, int top, int right, int bottom, const std::string& text) {
  RECT area = {left, top, right, bottom};
  SetBkMode(dc_, TRANSPARENT);
  Colour ink = Ink();
  SetTextColor(dc_, RGB(ink.red, ink.green, ink.blue));
  DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &area, DT_RIGHT | DT_SINGLELINE);
  SetBkMode(dc_, OPAQUE);
}

BITMAPINFO TopDownPixels(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so pixel (x, y) is simply element y * width + x.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// True for a raster display and for memory contexts compatible with one; printers report another
// technology.
bool GdiSurface::TakesPictures() { return GetDeviceCaps(dc_, TECHNOLOGY) == DT_RASDISPLAY; }

void GdiSurface::Picture(int x, int y, int width, int height, const uint32_t* pixels) {
  BITMAPINFO info = TopDownPixels(width, height);
  SetDIBitsToDevice(dc_, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

std::vector<bool> GdiSurface::EllipsePixels(int width, int height) {
  // One ellipse drawn on a white bitmap of the same kind of device.
  int columns = width + 2, rows = height + 2;
  std::vector<bool> pixels(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  BITMAPINFO info = TopDownPixels(columns, rows);
  HDC dc = CreateCompatibleDC(dc_);
  uint32_t* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  if (dc == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
    // Without a context or bitmap the shape comes from the geometric rule, which may differ from
    // GDI's at the edge.
    return DrawSurface::EllipsePixels(width, height);
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  // White marks the untouched pixels, since the ellipse is drawn in black.
  for (size_t i = 0; i < pixels.size(); ++i) bits[i] = 0xFFFFFF;
  {
    GdiSurface probe(dc);
    // Offset by one to leave the border that the result's layout asks for.
    probe.Ellipse(1, 1, 1 + width, 1 + height, kBlack, kBlack);
  }
  // GDI may batch its drawing, so it must finish before the bits are read directly.
  GdiFlush();
  // The top byte is no part of the colour and is masked out of the comparison.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (bits[i] & 0xFFFFFF) != 0xFFFFFF;
  // The bitmap has to leave the context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// The caller owns the font and must delete it.
HFONT CreateRegisterFont(int dpi) {
  NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(dpi);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

namespace {
// Three states for the whole program: forced on, forced off, or empty to follow the system.
std::optional<bool> highContrastOverride;
}

void OverrideHighContrast(std::optional<bool> on) { highContrastOverride = on; }

std::optional<ContrastColours> HighContrastColours() {
  HIGHCONTRASTA setting = {};
  setting.cbSize = sizeof setting;
  // A failed query counts as off.
  bool on = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
            (setting.dwFlags & HCF_HIGHCONTRASTON);
  if (!highContrastOverride.value_or(on)) return std::nullopt;
  auto system = [](int index) {
    COLORREF colour = GetSysColor(index);
    return Colour{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  };
  return ContrastColours{system(COLOR_WINDOW), system(COLOR_WINDOWTEXT), system(COLOR_HIGHLIGHT),
                         system(COLOR_HIGHLIGHTTEXT), system(COLOR_GRAYTEXT)};
}
