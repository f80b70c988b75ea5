/*
 * Finds the DPI of a window or of the system, and the non-client metrics that go with a DPI. Newer
 * user32 functions are looked up at run time and kept in static variables; where one is missing or
 * fails, the code falls back on the screen's DPI, or on the system's metrics with their fonts
 * rescaled.
 */
#include "ui/dpi_win.h"

#include <cstddef>
#include <initializer_list>

#include "ui/dpiscale.h"

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiProc = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// Each user32 function once, or null where this Windows lacks it.
template <typename Proc>
Proc User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 != nullptr ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

// A negative lfHeight, which means character height, keeps its sign: -12 at 96 DPI becomes -18 at
// 144.
void ScaleFont(LOGFONTW& font, int fromDpi, int toDpi) { font.lfHeight = MulDiv(font.lfHeight, toDpi, fromDpi); }

}  // namespace

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowProc>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    int dpi = static_cast<int>(getDpiForWindow(window));
    // Zero means that the window handle was not valid.
    if (dpi > 0) return dpi;
  }
  return SystemDpi();
}

NONCLIENTMETRICSW NonClientMetricsForDpi(int dpi) {
  static const auto forDpi = User32Function<SystemParametersInfoForDpiProc>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  if (forDpi != nullptr && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
    return metrics;
  // Older Windows gives the fonts for the system's DPI only.
  metrics = {};
  // The size tells Windows which version of the structure is meant, so it is set again after the
  // clearing.
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // Before Vista the structure lacks its last field.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return {};
  }
  // What was read above is for the system's DPI, so the fonts are scaled from that.
  int systemDpi = SystemDpi();
  if (dpi != systemDpi)
    for (LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                           &metrics.lfStatusFont, &metrics.lfMessageFont})
      ScaleFont(*font, systemDpi, dpi);
  return metrics;
}
