/*
 * Shows the program's help, either in the WinHelp viewer, when the old help file lies beside the
 * program, or in a window of its own with a list of topics beside their text. The topics are read
 * once from a resource, and the list holds them in the same order, so a line's index is also its
 * topic's index. At most one help window is kept: opening help again reuses it, and its
 * destruction clears the shared handles so that the next request creates a new one.
 */
#include "ui/helpwindow_win.h"

#include <algorithm>
#include <vector>

#include "ui/dpi_win.h"
#include "ui/dpiscale.h"
#include "ui/helpbook.h"

namespace {

const char kHelpClass[] = "TalloryHelp";
constexpr int kTopicList = 101;
constexpr int kTopicText = 102;  // not 2: that is IDCANCEL, which Esc sends
constexpr int kListWidth = 210;

// Set once CreateWindowExA has returned, and cleared at WM_DESTROY. It is still null while the
// messages of creation run, so their handlers use the window they are given.
HWND helpWindow = nullptr;
HWND focusedChild = nullptr;  // the list or the text, given the focus back on activation
// Set when WinHelp has been called, so that CloseHelp tells the viewer to quit only if this
// program used it.
bool viewerUsed = false;

const std::vector<HelpTopic>& Topics() {
  static const std::vector<HelpTopic> topics = [] {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, "TalloryHelp", MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    // Without the resource the book is empty; ShowTopic then finds no valid index and leaves the
    // window blank.
    if (bytes == nullptr) return std::vector<HelpTopic>{};
    // The resource's bytes need not end in a zero, so their length is passed.
    return ReadHelpBook(std::string(bytes, SizeofResource(module, found)));
  }();
  return topics;
}

// "Tallory.hlp" in the program's own folder.
std::string OldHelpFile() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string file(path, length);
  // The folder is kept with its last separator. With no separator, npos + 1 is 0 and the bare file
  // name is left.
  return file.substr(0, file.find_last_of("\\/") + 1) + "Tallory.hlp";
}

bool OldHelpFileExists() {
  DWORD attributes = GetFileAttributesA(OldHelpFile().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ShowTopic(HWND window, size_t index) {
  const std::vector<HelpTopic>& topics = Topics();
  if (index >= topics.size()) return;
  // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not come back here through HelpWndProc.
  SendDlgItemMessageA(window, kTopicList, LB_SETCURSEL, index, 0);
  std::string text = topics[index].title + "\r\n\r\n" + topics[index].text;
  SetDlgItemTextA(window, kTopicText, text.c_str());
}

HWND OtherChild(HWND child) {
  HWND window = GetParent(child);
  HWND list = GetDlgItem(window, kTopicList);
  return child == list ? GetDlgItem(window, kTopicText) : list;
}

// Tab and Esc reach the children through whichever message loop runs: a
// modal dialog's loop calls IsDialogMessage for its dialog alone, and a
// multi-line edit keeps both keys for itself in any case.
LRESULT CALLBACK ChildWndProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  // CreateChildren stored the control's own procedure here.
  auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_USERDATA));
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        // This destroys the child as well, so the handler returns at once without touching it
        // again.
        DestroyWindow(GetParent(child));
        return 0;
      }
      if (wParam == VK_TAB) {
        // With two children, Tab and Shift+Tab both lead to the other one.
        SetFocus(OtherChild(child));
        return 0;
      }
      break;
    case WM_CHAR:
      // TranslateMessage also makes a character of these keys; it is dropped so that the control
      // does not act on a key already handled.
      if (wParam == '\t' || wParam == VK_ESCAPE) return 0;
      break;
    case WM_SETFOCUS:
      focusedChild = child;
      break;
  }
  return CallWindowProcA(original, child, message, wParam, lParam);
}

// One tab stop past the widest first cell of the topics' tables, so that
// their second cells line up. The edit control counts tab stops in quarters
// of its font's average character width, measured as dialogs measure it.
void SetTableTabStop(HWND text) {
  HDC dc = GetDC(text);
  // A fresh device context has the default font, so the control's own is selected for measuring
  // and the old one put back before the release.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
  const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size;
  GetTextExtentPoint32A(dc, kLetters, 52, &size);
  // 52 letters over 26 is twice the average width, and adding 1 before halving rounds it: 312
  // pixels give 12, then 13 / 2 = 6.
  int average = (size.cx / 26 + 1) / 2;
  int widest = 0;
  for (const HelpTopic& topic : Topics()) {
    size_t start = 0;
    while (start < topic.text.size()) {
      size_t end = topic.text.find('\n', start);
      if (end == std::string::npos) end = topic.text.size();
      size_t tab = topic.text.find('\t', start);
      // Only a tab within this line counts; a line without one finds a later line's tab or npos,
      // both past its end.
      if (tab < end && GetTextExtentPoint32A(dc, topic.text.c_str() + start, static_cast<int>(tab - start), &size))
        widest = std::max(widest, static_cast<int>(size.cx));
      start = end + 1;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  if (average <= 0 || widest == 0) return;
  // Two average characters of space follow the widest cell, and the 1 makes up for what the
  // division drops. With a widest cell of 90 and an average of 6, (90 + 12) * 4 / 6 + 1 = 69
  // quarters, or about 103 pixels.
  int stop = (widest + 2 * average) * 4 / average + 1;
  SendMessageA(text, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

// Wide enough for the longest title, with the list's frame and scroll bar,
// but never more than half the window.
int TopicListWidth(HWND window, int windowWidth) {
  HWND list = GetDlgItem(window, kTopicList);
  int width = ScaleForDpi(kListWidth, WindowDpi(window));
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  SIZE size;
  for (const HelpTopic& topic : Topics())
    if (GetTextExtentPoint32A(dc, topic.title.c_str(), static_cast<int>(topic.title.size()), &size))
      widest = std::max(widest, static_cast<int>(size.cx));
  GetTextExtentPoint32A(dc, "MM", 2, &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  int frame = 4 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + size.cx;
  // The scaled kListWidth is the lower limit and applies even where half the window is less. At 96
  // DPI in a window 680 wide, a title and frame of 260 give min(260, 340) = 260, which is above
  // 210.
  return std::max(width, std::min(widest + frame, windowWidth / 2));
}

void CreateChildren(HWND window) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // There is no LBS_SORT: the lines must stay in the order of the topics for their indexes to
  // match.
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
                              0, 0, window, reinterpret_cast<HMENU>(kTopicList), instance, nullptr);
  HWND text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                              window, reinterpret_cast<HMENU>(kTopicText), instance, nullptr);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (HWND child : {list, text}) {
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The old procedure must be stored before the new one is set, since ChildWndProc passes
    // messages on through it from its first call.
    SetWindowLongPtrA(child, GWLP_USERDATA, GetWindowLongPtrA(child, GWLP_WNDPROC));
    SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildWndProc));
  }
  // Measures with the control's font, so it comes after WM_SETFONT.
  SetTableTabStop(text);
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
      // Worked out at every resize, because it depends on the window's width and DPI.
      int listWidth = TopicListWidth(window, width);
      MoveWindow(GetDlgItem(window, kTopicList), 0, 0, listWidth, height, TRUE);
      MoveWindow(GetDlgItem(window, kTopicText), listWidth, 0, width > listWidth ? width - listWidth : 0, height, TRUE);
      return 0;
    }
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      // Taking the suggested rectangle keeps the window's apparent size on the new monitor; the
      // resize brings a WM_SIZE that lays out the children again.
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window);  // Esc, through the message loop
      if (LOWORD(wParam) == kTopicList && HIWORD(wParam) == LBN_SELCHANGE) {
        LRESULT index = SendDlgItemMessageA(window, kTopicList, LB_GETCURSEL, 0, 0);
        // A negative index means that no line is selected.
        if (index >= 0) ShowTopic(window, static_cast<size_t>(index));
      }
      return 0;
    case WM_SETFOCUS: {
      // The frame passes the focus on to the child that had it last; IsChild makes sure that the
      // handle still belongs to this window.
      HWND child = focusedChild != nullptr && IsChild(window, focusedChild) ? focusedChild : nullptr;
      SetFocus(child != nullptr ? child : GetDlgItem(window, kTopicList));
      return 0;
    }
    case WM_DESTROY:
      helpWindow = nullptr;
      focusedChild = nullptr;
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
      // Stays false when registering fails, so the next request tries again.
      registered = RegisterClassA(&helpClass) != 0;
    }
    // There is no window to ask yet, so the first size uses the system's DPI.
    int dpi = SystemDpi();
    helpWindow = CreateWindowExA(0, kHelpClass, "Tallory 95 Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 ScaleForDpi(680, dpi), ScaleForDpi(480, dpi), nullptr, nullptr, instance, nullptr);
    if (helpWindow == nullptr) return;
  }
  // WM_CREATE has already filled the list, so the topic can be selected before the window is
  // shown.
  ShowTopic(helpWindow, index);
  ShowWindow(helpWindow, IsIconic(helpWindow) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(helpWindow);
}

}  // namespace

void ShowHelpContext(HWND window, int context) {
  // Looked up on each request, so the viewer is chosen as soon as the file is there.
  if (OldHelpFileExists()) {
    viewerUsed = true;
    WinHelpA(window, OldHelpFile().c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context));
    return;
  }
  // A context that no topic has opens the contents, index 0.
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
  // The handler of WM_DESTROY resets helpWindow, so a second call finds nothing to destroy.
  if (helpWindow != nullptr) DestroyWindow(helpWindow);
}

HWND HelpWindow() { return helpWindow; }

std::string HelpWindowTopic() {
  if (helpWindow == nullptr) return "";
  LRESULT index = SendDlgItemMessageA(helpWindow, kTopicList, LB_GETCURSEL, 0, 0);
  const std::vector<HelpTopic>& topics = Topics();
  // The selected line stands for the topic shown, as ShowTopic sets both; with no selection the
  // title is empty.
  return index >= 0 && static_cast<size_t>(index) < topics.size() ? topics[static_cast<size_t>(index)].title : "";
}
