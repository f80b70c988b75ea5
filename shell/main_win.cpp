// Program entry. For now one window that opens an account file and lists its
// entries in chronological order with their running balances.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "model/account.h"
#include "model/accountfile.h"
#include "model/sortlib.h"

namespace {

const char kFrameClass[] = "TalloryFrame";
const char kProgramTitle[] = "Tallory 95";
constexpr int kOpenCommand = 65;
constexpr int kExitCommand = 77;

struct ViewerState {
  std::vector<std::string> lines;
};

class MessageBoxUi : public AccountFileUi {
 public:
  explicit MessageBoxUi(HWND owner) : owner_(owner) {}
  void ShowMessage(const char* text, const char* caption) override { MessageBoxA(owner_, text, caption, MB_OK); }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>&, std::string&) override {
    // The password dialog comes with the register window; until then a
    // protected account cannot be opened here.
    return 0;
  }

 private:
  HWND owner_;
};

std::vector<std::string> DescribeAccount(const AccountWindow& account) {
  std::vector<std::string> lines;
  lines.push_back("Starting balance " + FormatCents(account.startingBalance));
  RunningBalance running = StartRunningBalance(account.startingBalance);
  for (int32_t i = 1; i <= account.entries.count; ++i) {
    Entry entry = account.entries.Get(i);
    AdvanceRunningBalance(running, entry);
    lines.push_back(DisplayDate(entry) + "   " + RegisterDescription(entry) + "   " + entry.comment + "   " +
                    FormatAmount(entry.amount) + "   " + FormatCents(running.balance));
  }
  lines.push_back("Cleared: " + FormatCents(AccountClearedBalance(account.entries, account.startingBalance)));
  return lines;
}

void OpenAccount(HWND window, ViewerState& state) {
  char path[MAX_PATH] = "";
  char title[512] = "";
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.lpstrFilter = "Tallory Files (*.tly)\0*.tly\0All Files (*.*)\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrFileTitle = title;
  dialog.nMaxFileTitle = sizeof title;
  dialog.lpstrDefExt = "tly";
  dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameA(&dialog)) return;

  AccountWindow account;
  MessageBoxUi ui(window);
  if (!ReadAccountFile(ui, path, account.entries, account.startingBalance, account.password,
                       account.passwordProtected))
    return;
  if (account.entries.count > 0) SortTheEntries(window, &account.entries, kSortChronological);
  state.lines = DescribeAccount(account);
  SetWindowTextA(window, (std::string(kProgramTitle) + " - " + title).c_str());
  InvalidateRect(window, nullptr, TRUE);
}

void Paint(HWND window, const ViewerState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  int y = 4;
  for (const std::string& line : state.lines) {
    TextOutA(dc, 8, y, line.c_str(), static_cast<int>(line.size()));
    y += metrics.tmHeight + metrics.tmExternalLeading;
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<ViewerState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOpenCommand) OpenAccount(window, *state);
      if (LOWORD(wParam) == kExitCommand) DestroyWindow(window);
      return 0;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HMENU BuildMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpenCommand, "&Open...");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, kExitCommand, "E&xit");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA frameClass = {};
  frameClass.lpfnWndProc = FrameWndProc;
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  frameClass.lpszClassName = kFrameClass;
  if (!RegisterClassA(&frameClass)) return 1;

  ViewerState state;
  HWND frame = CreateWindowA(kFrameClass, kProgramTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 760, 520,
                             nullptr, BuildMenu(), instance, &state);
  if (frame == nullptr) return 1;
  ShowWindow(frame, show);
  UpdateWindow(frame);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
