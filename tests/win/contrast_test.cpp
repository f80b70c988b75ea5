// The drawn windows in the system's colours while high contrast is on, and
// back in their own once it is off, without starting again.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/graphdialog.h"
#include "draw/gdisurface_win.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"

namespace {

// Reads single pixels of the painted register, graph and reconcile list to see which colours they
// were drawn in. HighContrastScheme switches the program and the system colours together for one
// scope, and its destructor puts both back, so a test can look before, during and after. One test
// instead switches the program's high contrast setting alone and tells the frame by message.
// Pictures are saved along the way for a person to look at; no check depends on them.
const char kAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent UnCleared Check 3000 \r\r\n"
    "none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n"
    "none 4 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n";

// Paired by index with kScheme, so an element added here needs its colour there. The tests use
// index 0, the window background, and index 2, the highlight.
const int kElements[] = {COLOR_WINDOW,   COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                         COLOR_GRAYTEXT, COLOR_BTNFACE,    COLOR_BTNTEXT};
const COLORREF kScheme[] = {RGB(0, 0, 0),    RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),
                            RGB(63, 242, 63), RGB(0, 0, 0),       RGB(255, 255, 255)};
constexpr int kSchemeSize = sizeof kElements / sizeof kElements[0];

// A black high-contrast scheme while it lives; the system's settings again after.
class HighContrastScheme {
 public:
  // The present colours must be read before Switch replaces them, or the destructor would have
  // nothing to go back to.
  HighContrastScheme() {
    for (int i = 0; i < kSchemeSize; ++i) kept_[i] = GetSysColor(kElements[i]);
    Switch(true, kScheme);
  }
  ~HighContrastScheme() { Switch(false, kept_); }

 private:
  // Wine keeps high contrast off whatever it is told: the program is told.
  // New system colours reach the windows as WM_SYSCOLORCHANGE.
  static void Switch(bool on, const COLORREF* colours) {
    // Set before the colours change, because the windows repaint in answer to that change and must
    // already find the new setting.
    OverrideHighContrast(on ? std::optional<bool>(true) : std::nullopt);
    SetSysColors(kSchemeSize, kElements, colours);
    // Lets the windows handle the change before a test reads their pixels.
    PumpMessages();
  }
  COLORREF kept_[kSchemeSize];
};

// The window's picture beside the tests, to look at.
void SavePicture(HWND window, const std::string& name) {
  RECT area;
  GetClientRect(window, &area);
  HDC screen = GetDC(window);
  HDC copy = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  // A positive height makes a bottom-up bitmap, the row order of a BMP file, so the bits can be
  // written out as they are.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.right, area.bottom, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Keeps the program's path up to and including its last backslash, then adds the name.
  std::string file = std::string(path).substr(0, std::string(path).rfind('\\') + 1) + name;
  // Each row is padded to a multiple of four bytes: a width of 5 pixels is 15 bytes, stored as 16.
  DWORD size = static_cast<DWORD>(((area.right * 3 + 3) & ~3) * area.bottom);
  BITMAPFILEHEADER header = {0x4D42, static_cast<DWORD>(sizeof header + sizeof info.bmiHeader + size), 0, 0,
                             static_cast<DWORD>(sizeof header + sizeof info.bmiHeader)};
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, size, 1, out);
    std::fclose(out);
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(window, screen);
}

COLORREF PixelAt(HWND window, int x, int y) {
  // Carries out any pending paint at once, so the pixel shows the current colours and not those
  // from before a switch.
  UpdateWindow(window);
  HDC dc = GetDC(window);
  COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

class ContrastTest : public ProgramSuite {
 protected:
  void TearDown() override { CloseRegisters(); }
};

}  // namespace

TEST_F(ContrastTest, RegisterFollowsHighContrastWhileRunning) {
  WriteBytes(folder_->File("contrast.tly"), kAccount);
  HWND window = Open("contrast.tly");
  RECT area;
  GetClientRect(window, &area);
  int line = TheApp().lineHeight;
  // The first entry lies on a grey band, under the blue heading.
  int x = area.right - 3, heading = line / 2, band = line + line / 2, plain = 2 * line + line / 2;
  EXPECT_EQ(PixelAt(window, x, heading), RGB(0, 0, 150));
  EXPECT_EQ(PixelAt(window, x, band), RGB(200, 200, 200));
  EXPECT_EQ(PixelAt(window, x, plain), RGB(255, 255, 255));
  {
    HighContrastScheme scheme;
    EXPECT_EQ(PixelAt(window, x, heading), kScheme[2]);
    // The band and the plain line both take the window background, so the grey striping disappears
    // in high contrast.
    EXPECT_EQ(PixelAt(window, x, band), kScheme[0]);
    EXPECT_EQ(PixelAt(window, x, plain), kScheme[0]);
    SavePicture(window, "contrast-register.bmp");
  }
  EXPECT_EQ(PixelAt(window, x, heading), RGB(0, 0, 150));
  EXPECT_EQ(PixelAt(window, x, band), RGB(200, 200, 200));
}

// Switching high contrast alone, with the colours unchanged, comes as a
// setting change: the frame paints everything again.
TEST_F(ContrastTest, RegisterRepaintsWhenHighContrastAloneIsSwitched) {
  WriteBytes(folder_->File("switch.tly"), kAccount);
  HWND window = Open("switch.tly");
  RECT area;
  GetClientRect(window, &area);
  int x = area.right - 3, heading = TheApp().lineHeight / 2;
  EXPECT_EQ(PixelAt(window, x, heading), RGB(0, 0, 150));
  // The message carries no state of its own, so the override has to be in place before it is sent.
  OverrideHighContrast(true);
  SendMessageA(TheApp().frame, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  // The system's colours were not replaced here, so the expected value is whatever highlight
  // colour is current.
  EXPECT_EQ(PixelAt(window, x, heading), GetSysColor(COLOR_HIGHLIGHT));
  // Reached even when the check above fails, since EXPECT goes on, so the override does not leak
  // into later tests.
  OverrideHighContrast(std::nullopt);
  SendMessageA(TheApp().frame, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_EQ(PixelAt(window, x, heading), RGB(0, 0, 150));
}

TEST_F(ContrastTest, GraphAndTickListsTakeTheSchemesColours) {
  WriteBytes(folder_->File("lists.tly"), kAccount);
  Open("lists.tly");
  COLORREF graphCorner = 0, tickBox = 0;
  // Runs while the dialog is open, so the scheme arrives at a window already up. The pixel is kept
  // for checking after the dialog has closed.
  auto graph = [&](HWND dialog) {
    HighContrastScheme scheme;
    HWND picture = GetDlgItem(dialog, kGraphSurface);
    RECT area;
    GetClientRect(picture, &area);
    graphCorner = PixelAt(picture, area.right - 3, area.bottom - 3);
    SavePicture(dialog, "contrast-graph.bmp");
  };
  auto reconcile = [&](HWND dialog) {
    HighContrastScheme scheme;
    HWND list = GetDlgItem(dialog, IDC_TICKLIST);
    RECT line;
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line));
    // Clears the selection, so that the first row is not drawn in the highlight colour.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The box is taken to be as wide as the row is high: a row of 16 pixels gives a point 8 right
    // and 8 down from its corner.
    int inside = (line.bottom - line.top) / 2;  // the middle of the tick's box
    tickBox = PixelAt(list, line.left + inside, line.top + inside);
    SavePicture(dialog, "contrast-reconcile.bmp");
  };
  // The first two answers serve the graph command and the third serves Reconcile, so the commands
  // below must keep this order.
  DialogScript script({
      {"Tallory Graph", {}, kGraphBalanceButton},
      {"Graph of Your Balance", {}, kGraphQuit, graph},
      {"Reconcile", {}, IDCANCEL, reconcile},
  });
  Command(kCmdGraph);
  Command(kCmdReconcile);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(graphCorner, kScheme[0]);
  EXPECT_EQ(tickBox, kScheme[0]);
}
