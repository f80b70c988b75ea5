// Tells an acceptance scenario where the active register's lines are on the
// screen, so that it can click an entry on any machine: writes
// "LEFT TOP LINEHEIGHT" (the client area's top left corner in desktop
// coordinates and the height of one register line) to the file named by its
// argument. Register windows are MDI children, which have no X window of
// their own for xdotool to find. With "--messages" it writes instead the
// texts of every visible message box, one line each, since xdotool cannot
// read what a window says; with "--register" the active register's caption
// and whether the toolbar's Save button is on ("save on" or "save off").
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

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

BOOL CALLBACK WriteStaticText(HWND control, LPARAM out) {
  char className[16] = "", text[512] = "";
  GetClassNameA(control, className, sizeof className);
  // WM_GETTEXT, unlike GetWindowText, reads a control of another process.
  if (lstrcmpiA(className, "Static") == 0 &&
      SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)) > 0)
    std::fprintf(reinterpret_cast<std::FILE*>(out), "%s\n", text);
  return TRUE;
}

BOOL CALLBACK WriteMessageBox(HWND window, LPARAM out) {
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && std::strcmp(className, "#32770") == 0)
    EnumChildWindows(window, WriteStaticText, out);
  return TRUE;
}

int WriteMessages(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return 1;
  EnumWindows(WriteMessageBox, reinterpret_cast<LPARAM>(out));
  std::fprintf(out, "end\n");  // written last, so that a reader waiting for the file sees it whole
  return std::fclose(out) == 0 ? 0 : 1;
}

int WriteRegister(HWND frame, HWND active, const char* path) {
  char caption[512] = "";
  SendMessageA(active, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption));
  HWND toolbar = FindWindowExA(frame, nullptr, "ToolbarWindow32", nullptr);
  const int kSave = 66;
  bool save = toolbar != nullptr && SendMessageA(toolbar, TB_ISBUTTONENABLED, kSave, 0) != 0;
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%s\nsave %s\nend\n", caption, save ? "on" : "off");
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--messages") == 0) return WriteMessages(argv[2]);
  bool askedRegister = argc == 3 && std::strcmp(argv[1], "--register") == 0;
  if (argc != 2 && !askedRegister) {
    std::fprintf(stderr, "usage: regprobe [--messages | --register] OUTPUT_FILE\n");
    return 2;
  }
  HWND frame = FindWindowA("TalloryFrame", nullptr);
  HWND client = frame != nullptr ? FindWindowExA(frame, nullptr, "MDICLIENT", nullptr) : nullptr;
  HWND active = client != nullptr ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (active == nullptr) {
    std::fprintf(stderr, "no active register window\n");
    return 1;
  }
  if (askedRegister) return WriteRegister(frame, active, argv[2]);
  POINT origin = {0, 0};
  ClientToScreen(active, &origin);
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%ld %ld %d\n", static_cast<long>(origin.x), static_cast<long>(origin.y), RegisterLineHeight());
  return std::fclose(out) == 0 ? 0 : 1;
}
