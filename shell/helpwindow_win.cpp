/*
 * Shows help on a topic, either through WinHelp when the old help file lies beside the program, or
 * in a window of its own with a list of topics on the left and read-only text on the right. The
 * topics are read once from a resource and serve the list, the text and the lookup by context
 * alike. At most one such window exists: helpWindow holds it from creation until WM_DESTROY clears
 * it, and a further request reuses it. CloseHelp ends both kinds of help.
 */
#include "shell/helpwindow_win.h"

#include <vector>

#include "register/dpi_win.h"
#include "register/dpiscale.h"
#include "shell/helpbook.h"

namespace {

const char kHelpClass[] = "TalloryHelp";
constexpr int kTopicList = 101;
constexpr int kTopicText = 102;  // not 2: that is IDCANCEL, which Esc sends
constexpr int kListWidth = 210;

HWND helpWindow = nullptr;
// Set once WinHelp has been called, so that CloseHelp sends HELP_QUIT only when a viewer may be
// open.
bool viewerUsed = false;

// Built on the first call and unchanged afterwards, so an index into it stays good. A missing
// resource gives an empty list.
const std::vector<HelpTopic>& Topics() {
  static const std::vector<HelpTopic> topics = [] {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, "TalloryHelp", MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return std::vector<HelpTopic>{};
    return ReadHelpBook(std::string(bytes, SizeofResource(module, found)));
  }();
  return topics;
}

// "Tallory.hlp" in the program's own folder.
std::string OldHelpFile() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string file(path, length);
  // For C:\Apps\Tallory.exe the last separator is at 7, so the first 8 characters, C:\Apps\, are
  // kept. With no separator npos + 1 wraps to 0 and the bare file name remains.
  return file.substr(0, file.find_last_of("\\/") + 1) + "Tallory.hlp";
}

bool OldHelpFileExists() {
  DWORD attributes = GetFileAttributesA(OldHelpFile().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ShowTopic(HWND window, size_t index) {
  const std::vector<HelpTopic>& topics = Topics();
  if (index >= topics.size()) return;
  // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not come back here through WM_COMMAND.
  SendDlgItemMessageA(window, kTopicList, LB_SETCURSEL, index, 0);
  std::string text = topics[index].title + "\r\n\r\n" + topics[index].text;
  SetDlgItemTextA(window, kTopicText, text.c_str());
}

void CreateChildren(HWND window) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
                              0, 0, window, reinterpret_cast<HMENU>(kTopicList), instance, nullptr);
  HWND text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                              window, reinterpret_cast<HMENU>(kTopicText), instance, nullptr);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (HWND child : {list, text}) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The list box has no LBS_SORT, so position n in it is topic n; ShowTopic and HelpWindowTopic
  // depend on that.
  for (const HelpTopic& topic : Topics())
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topic.title.c_str()));
}

LRESULT CALLBACK HelpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateChildren(window);
      return 0;
    case WM_SIZE: {
      int width = LOWORD(lParam), height = HIWORD(lParam);
      int listWidth = ScaleForDpi(kListWidth, WindowDpi(window));
      MoveWindow(GetDlgItem(window, kTopicList), 0, 0, listWidth, height, TRUE);
      // A window narrower than the list gives the text a width of 0 instead of a negative one.
      MoveWindow(GetDlgItem(window, kTopicText), listWidth, 0, width > listWidth ? width - listWidth : 0, height, TRUE);
      return 0;
    }
    case WM_DPICHANGED: {
      // Taking the rectangle Windows proposes resizes the window, and the WM_SIZE that follows
      // lays out the children at the new scale.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window);  // Esc, through the message loop
      if (LOWORD(wParam) == kTopicList && HIWORD(wParam) == LBN_SELCHANGE) {
        LRESULT index = SendDlgItemMessageA(window, kTopicList, LB_GETCURSEL, 0, 0);
        if (index >= 0) ShowTopic(window, static_cast<size_t>(index));
      }
      return 0;
    case WM_DESTROY:
      helpWindow = nullptr;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The window is not owned: like the help viewer it stays usable while a
// modal dialog is up and outlives the dialog that opened it.
void OpenHelpWindow(size_t index) {
  if (helpWindow == nullptr) {
    static bool registered = false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered) {
      WNDCLASSA helpClass = {};
      helpClass.lpfnWndProc = HelpWndProc;
      helpClass.hInstance = instance;
      helpClass.hIcon = LoadIconA(instance, "TalloryIcon");
      helpClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
      helpClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      helpClass.lpszClassName = kHelpClass;
      // Stays false when registration fails, so the next request tries again.
      registered = RegisterClassA(&helpClass) != 0;
    }
    // There is no window yet whose DPI could be asked for, so the size starts from the system's.
    int dpi = SystemDpi();
    helpWindow = CreateWindowExA(0, kHelpClass, "Tallory 95 Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 ScaleForDpi(680, dpi), ScaleForDpi(480, dpi), nullptr, nullptr, instance, nullptr);
    if (helpWindow == nullptr) return;
  }
  ShowTopic(helpWindow, index);
  // SW_SHOW would leave a minimised window minimised.
  ShowWindow(helpWindow, IsIconic(helpWindow) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(helpWindow);
}

}  // namespace

void ShowHelpContext(HWND window, int context) {
  if (OldHelpFileExists()) {
    viewerUsed = true;
    WinHelpA(window, OldHelpFile().c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context));
    return;
  }
  OpenHelpWindow(HelpTopicFor(Topics(), context));
}

void ShowHelpIndex(HWND window) {
  if (OldHelpFileExists()) {
    viewerUsed = true;
    WinHelpA(window, OldHelpFile().c_str(), HELP_INDEX, 0);
    return;
  }
  OpenHelpWindow(0);
}

void CloseHelp(HWND window) {
  if (viewerUsed) WinHelpA(window, OldHelpFile().c_str(), HELP_QUIT, 0);
  // DestroyWindow delivers WM_DESTROY before it returns, so helpWindow is null afterwards and a
  // second call skips this.
  if (helpWindow != nullptr) DestroyWindow(helpWindow);
}

HWND HelpWindow() { return helpWindow; }

std::string HelpWindowTopic() {
  if (helpWindow == nullptr) return "";
  LRESULT index = SendDlgItemMessageA(helpWindow, kTopicList, LB_GETCURSEL, 0, 0);
  const std::vector<HelpTopic>& topics = Topics();
  // LB_GETCURSEL answers LB_ERR, which is negative, when nothing is selected; that gives an empty
  // title.
  return index >= 0 && static_cast<size_t>(index) < topics.size() ? topics[static_cast<size_t>(index)].title : "";
}
