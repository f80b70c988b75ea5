// Tells an acceptance scenario where the active register's lines are on the
// screen, so that it can click an entry on any machine: writes
// "LEFT TOP LINEHEIGHT" (the client area's top left corner in desktop
// coordinates and the height of one register line) to the file named by its
// argument. Register windows are MDI children, which have no X window of
// their own for xdotool to find.
#include <windows.h>

#include <cstdio>

namespace {

int RegisterLineHeight() {
  // The register draws with the system's message font, one line per tmHeight.
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
  HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA text;
  int height = GetTextMetricsA(dc, &text) ? text.tmHeight : 0;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return height;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: regprobe OUTPUT_FILE\n");
    return 2;
  }
  HWND frame = FindWindowA("TalloryFrame", nullptr);
  HWND client = frame != nullptr ? FindWindowExA(frame, nullptr, "MDICLIENT", nullptr) : nullptr;
  HWND active = client != nullptr ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (active == nullptr) {
    std::fprintf(stderr, "no active register window\n");
    return 1;
  }
  POINT origin = {0, 0};
  ClientToScreen(active, &origin);
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%ld %ld %d\n", static_cast<long>(origin.x), static_cast<long>(origin.y), RegisterLineHeight());
  return std::fclose(out) == 0 ? 0 : 1;
}
