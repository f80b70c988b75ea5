#include "shell/frame_win.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "desktools/desktools_win.h"
#include "model/accountdialogs.h"
#include "register/filecommands_win.h"
#include "register/recovery.h"
#include "register/registerwindow_win.h"
#include "reminders/reminders_win.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "shell/preferencefolder_win.h"
#include "shell/programversion_win.h"
#include "shell/recentlist.h"
#include "shell/settingsdialogs.h"
#include "shell/singleprogram_win.h"
#include "ui/dialoghost_win.h"
#include "ui/dpi_win.h"
#include "ui/helpwindow_win.h"

namespace {

class AboutLogic : public DialogLogic {
 public:
  void OnInit(DialogControls& dialog) override {
    dialog.SetText(IDC_ABOUT_VERSION, "Tallory 95 version " + ProgramVersion());
  }
  void OnCommand(DialogControls& dialog, int id) override {
    if (id == kIdOk || id == kIdCancel) dialog.End(1);
  }
};

// The toolbar images of one size, drawn on the button face colour
// (192, 192, 192): "TlyTB" at 16 pixels, "TlyTB24" at 24, ...
HIMAGELIST MaskedImages(const char* name, int size) {
  std::string resource = size == 16 ? name : name + std::to_string(size);
  HBITMAP images = LoadBitmapA(TheApp().instance, resource.c_str());
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 15, 0);
  ImageList_AddMasked(list, images, RGB(192, 192, 192));
  DeleteObject(images);
  return list;
}

void DestroyToolbarPictures() {
  App& app = TheApp();
  SendMessageA(app.toolbar, TB_SETIMAGELIST, 0, 0);
  SendMessageA(app.toolbar, TB_SETDISABLEDIMAGELIST, 0, 0);
  if (app.toolbarPictures != nullptr) ImageList_Destroy(app.toolbarPictures);
  if (app.toolbarGreyed != nullptr) ImageList_Destroy(app.toolbarGreyed);
  app.toolbarPictures = app.toolbarGreyed = nullptr;
}

// Pictures drawn at the size for the DPI, never stretched, and buttons and
// gaps to match. Masked image lists: the pictures sit on whatever face colour
// the system uses, and disabled buttons show greyed pictures instead of grey
// squares.
void SizeToolbar(int dpi) {
  App& app = TheApp();
  DestroyToolbarPictures();
  int size = ToolbarPictureSize(dpi);
  app.toolbarPictures = MaskedImages("TlyTB", size);
  app.toolbarGreyed = MaskedImages("TlyTBGrey", size);
  SendMessageA(app.toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(app.toolbarPictures));
  SendMessageA(app.toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(app.toolbarGreyed));
  int padX = ScaleForDpi(7, dpi), padY = ScaleForDpi(6, dpi);
  SendMessageA(app.toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageA(app.toolbar, TB_SETPADDING, 0, MAKELPARAM(padX, padY));
  SendMessageA(app.toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + padX, size + padY));
  // A separator's width is its image number.
  int count = static_cast<int>(SendMessageA(app.toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE;
    if (SendMessageA(app.toolbar, TB_GETBUTTONINFOA, index, reinterpret_cast<LPARAM>(&info)) < 0) continue;
    if ((info.fsStyle & BTNS_SEP) == 0) continue;
    info.dwMask = TBIF_BYINDEX | TBIF_IMAGE;
    info.iImage = ScaleForDpi(8, dpi);
    SendMessageA(app.toolbar, TB_SETBUTTONINFOA, index, reinterpret_cast<LPARAM>(&info));
  }
}

void CreateToolbar(HWND frame) {
  App& app = TheApp();
  std::vector<TBBUTTON> buttons;
  for (const ToolbarButton& button : kToolbarButtons) {
    TBBUTTON item = {};
    item.iBitmap = button.command != 0 ? button.image : 0;
    item.idCommand = button.command;
    item.fsState = TBSTATE_ENABLED;
    item.fsStyle = button.command != 0 ? BTNS_BUTTON : BTNS_SEP;
    buttons.push_back(item);
  }
  // No bitmap here: SizeToolbar gives the pictures for the DPI.
  app.toolbar = CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS, IDC_TOOLBAR, 0, nullptr, 0,
                                buttons.data(), static_cast<int>(buttons.size()), 16, 16, 16, 16, sizeof(TBBUTTON));
}

// Everything the frame draws at a size of its own, for the DPI it is on.
void ApplyDpi(HWND frame) {
  App& app = TheApp();
  SizeToolbar(app.dpi);
  NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(app.dpi);
  HFONT statusFont = CreateFontIndirectW(&metrics.lfStatusFont);
  SendMessageA(app.statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
  if (app.statusFont != nullptr) DeleteObject(app.statusFont);
  app.statusFont = statusFont;
  // The status bar takes the height of its new font when it is sized.
  SendMessageA(app.statusBar, WM_SIZE, 0, 0);
  RECT client;
  GetClientRect(frame, &client);
  SendMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void Create(HWND frame, const CREATESTRUCTA& create) {
  App& app = TheApp();
  app.frame = frame;
  app.instance = create.hInstance;
  CLIENTCREATESTRUCT client = {app.windowSubmenu, kFirstWindowChild};
  app.mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, frame,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MDICLIENT)), app.instance, &client);
  app.startupDirectory = PreferenceFolder();
  CreateDirectoryA(JournalFolder(app.startupDirectory).c_str(), nullptr);
  LoadSettings(app.startupDirectory, app.settings, app.standardComments);
  LoadRecentFiles(app.startupDirectory, app.recentFiles);
  app.registerPopup = CreatePopupMenu();
  AppendMenuA(app.registerPopup, MF_STRING, kCmdToggleCleared, "Toggle Cleared Status");
  CreateToolbar(frame);
  app.statusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "", frame, IDC_STATUSBAR);
  // A font left from an earlier frame at another DPI is made again.
  int dpi = WindowDpi(frame);
  if (dpi != app.dpi) ScreenDpiChanged({}, app.dpi, dpi);
  app.dpi = dpi;
  ApplyDpi(frame);
  SetStatusText(0, "Ready");
  SetMenuState(app.documentMenu, AccountCommandsOff);
  SetMenuState(app.documentMenu, SelectionCommandsOff);
  for (int command : {kCmdUndo, kCmdUndoPurge, kCmdPurge, kCmdPaste}) EnableMenuCommand(app.documentMenu, command, false);
  EnableToolbarButton(kCmdPaste, false);
  app.clipboardFormat = RegisterClipboardFormatA("CF_TALLORY");
  RebuildRecentBlocks();
}

void Resize(HWND frame, int width, int height) {
  App& app = TheApp();
  int parts[4] = {width / 4, width / 2, 3 * (width / 4), -1};
  SendMessageA(app.statusBar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(parts));
  int toolbarHeight = 0;
  if (IsWindowVisible(app.toolbar)) {
    SendMessageA(app.toolbar, TB_AUTOSIZE, 0, 0);
    InvalidateRect(app.toolbar, nullptr, TRUE);
    RECT area;
    GetWindowRect(app.toolbar, &area);
    POINT bottom = {area.left, area.bottom};
    ScreenToClient(frame, &bottom);
    toolbarHeight = bottom.y;
  }
  int statusHeight = 0;
  if (IsWindowVisible(app.statusBar)) {
    RECT area;
    GetWindowRect(app.statusBar, &area);
    statusHeight = area.bottom - area.top;
    MoveWindow(app.statusBar, 0, height - statusHeight, width, statusHeight, TRUE);
  }
  MoveWindow(app.mdiClient, 0, toolbarHeight, width, height - statusHeight - toolbarHeight + 3, TRUE);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  if (GetParent(child) == TheApp().mdiClient && GetWindow(child, GW_OWNER) == nullptr)
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> RegisterWindows() {
  std::vector<HWND> children;
  EnumChildWindows(TheApp().mdiClient, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND RegisterWindowOf(const std::string& path) {
  for (HWND child : RegisterWindows()) {
    const AccountWindow* account = AccountOf(child);
    if (account != nullptr && SamePath(account->filePath, path)) return child;
  }
  return nullptr;
}

// An account already open is shown, not read a second time (nor locked
// against itself).
void OpenRegister(int existing, const std::string& path, const std::string& title, int32_t balance, int slot) {
  if (HWND open = existing ? RegisterWindowOf(path) : nullptr) {
    if (IsIconic(open)) SendMessageA(TheApp().mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(open), 0);
    SendMessageA(TheApp().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(open), 0);
    return;
  }
  OpenRequest& request = TheApp().openRequest;
  request.openExisting = existing;
  SetField(request.path, path);
  SetField(request.title, title);
  request.startingBalance = balance;
  request.recentSlot = slot;
  CreateRegisterWindow();
}

void NewAccount(HWND frame) {
  std::vector<std::string> openFiles;
  for (HWND child : RegisterWindows())
    if (const AccountWindow* account = AccountOf(child)) openFiles.push_back(account->filePath);
  NewAccountLogic logic(TheApp().startupDirectory, openFiles);
  // The request's path stays, for the Open dialog to offer again.
  if (RunDialog(frame, "NewAccountDialog", logic) == 1)
    OpenRegister(0, TheApp().openRequest.path, logic.name, logic.startingBalance, 0);
}

void OpenAccount(HWND frame) {
  OpenRequest& request = TheApp().openRequest;
  if (AskOpenFileName(frame, request.path, request.title))
    OpenRegister(1, request.path, request.title, 0, 0);
}

void OpenRecent(int slot) {
  const DLL<Recent>& recent = TheApp().recentFiles;
  if (slot > recent.count) return;
  Recent item = recent.Get(slot);
  OpenRegister(1, item.path, item.title, 0, slot);
}

}  // namespace

void OpenAccountFiles(const std::vector<std::string>& paths) {
  App& app = TheApp();
  for (const std::string& path : paths) {
    char full[MAX_PATH] = "";
    char* name = nullptr;
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (length == 0 || length >= sizeof full) {  // too long for an account's path: never cut it short
      MessageBoxA(app.frame, WithTitle("Could not read file %s!", path.c_str()).c_str(), kProgramTitle,
                  MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    OpenRegister(1, full, name != nullptr ? name : full, 0, 0);
  }
}

namespace {

// Asks each register window's save question in turn, closing each that
// agrees when `close` is set; answers whether every one agreed. Close All
// restores every window it comes to; logging off, which may yet be
// cancelled, restores only a window that asks its question.
bool AskEveryRegister(bool close) {
  App& app = TheApp();
  for (HWND child : RegisterWindows()) {
    if (!IsWindow(child)) continue;
    const AccountWindow* account = AccountOf(child);
    if (close || (account != nullptr && account->modified))
      SendMessageA(app.mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    if (!SendMessageA(child, WM_QUERYENDSESSION, close ? 0 : kSessionMayEnd, 0)) return false;
    if (close) SendMessageA(app.mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
  }
  return true;
}

bool CloseAll() { return AskEveryRegister(true); }

bool AnyRegisterWindow() { return !RegisterWindows().empty(); }

// The accounts that were open, with unsaved changes, when the program last
// ended without closing them; opening each offers the changes back.
bool OpenUnfinishedAccounts() {
  const std::string folder = JournalFolder(TheApp().startupDirectory);
  std::vector<UnfinishedAccount> accounts = UnfinishedAccounts(folder, JournalNames(folder));
  bool opened = false;
  for (const UnfinishedAccount& account : accounts) {
    if (account.missing) {
      MessageBoxA(TheApp().frame,
                  ("Tallory 95 ended without saving changes to " + account.path +
                   ", which is no longer there. They wait until you open that account where it is now.")
                      .c_str(),
                  kProgramTitle, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    opened = true;
    if (account.fileExisted) {
      OpenAccountFiles({account.path});
      continue;
    }
    // Never saved: a new account again, of the same name.
    std::string name = account.path.substr(account.path.find_last_of("\\/") + 1);
    if (name.size() > 4 && SamePath(name.substr(name.size() - 4), ".tly")) name.resize(name.size() - 4);
    OpenRegister(0, account.path, name, account.newAccountBalance, 0);
  }
  return opened;
}

void RunStartup(HWND frame) {
  App& app = TheApp();
  app.calendarWindow = app.calculatorWindow = nullptr;
  LoadReminders(app.startupDirectory, app.reminders);
  bool restored = OpenUnfinishedAccounts();
  if (!app.startupFiles.empty()) {
    OpenAccountFiles(app.startupFiles);
  } else if (!restored && app.recentFiles.count > 0 &&
             MessageBoxA(frame, "Would you like to open the last file on which you were working?", kProgramTitle,
                         MB_YESNO) == IDYES) {
    SendMessageA(frame, WM_COMMAND, kCmdRecent1, 0);
  }
  // After the accounts open, so that a due payment can be entered on one:
  // the active one (an MDI frame has one whenever it has any).
  PaymentEntry payment;
  payment.accountOpen = ActiveRegisterWindow() != nullptr;
  payment.enter = [](const Reminders& reminder) {
    HWND window = ActiveRegisterWindow();
    AccountWindow* account = window == nullptr ? nullptr : AccountOf(window);
    return account != nullptr && EnterPayment(window, *account, PaymentOfReminder(reminder), PaymentAmount(reminder));
  };
  ShowDueReminders(frame, app.reminders, std::move(payment));
  // Files that another start handed over meanwhile.
  PostMessageA(frame, kOpenHandedFiles, 0, 0);
}

// Writes the three preference files; at the end of the session nothing may
// wait for the user, so only a normal close says which could not be written.
void SavePreferences(HWND frame, bool report) {
  App& app = TheApp();
  const bool written[] = {SaveSettings(app.startupDirectory, app.settings, app.standardComments) == 1,
                          SaveReminders(app.startupDirectory, app.reminders) == 1,
                          SaveRecentFiles(app.startupDirectory, app.recentFiles) == 1};
  const char* names[] = {"Comments.ini", "Reminder.ini", "Recent.ini"};
  for (int i = 0; i < 3; ++i)
    if (!written[i] && report)
      MessageBoxA(frame, WithTitle("Could not write file %s", names[i]).c_str(), kProgramTitle,
                  MB_OK | MB_ICONEXCLAMATION);
}

void CloseFrame(HWND frame) {
  App& app = TheApp();
  app.closing = true;
  CloseAll();
  if (AnyRegisterWindow()) {
    app.closing = false;  // cancelled: later starts hand over again
    return;
  }
  DestroyToolbarPictures();
  // A preference file that cannot be written keeps its old content; say so.
  if (!app.preferencesWritten) SavePreferences(frame, true);
  DestroyMenu(app.registerPopup);
  DestroyWindow(frame);
  DeleteObject(app.statusFont);
  app.statusFont = nullptr;
}

// Answers false for the ids that go on to the active register window.
bool FrameCommand(HWND frame, int command) {
  App& app = TheApp();
  switch (command) {
    case kCmdNew: NewAccount(frame); return true;
    case kCmdOpen: OpenAccount(frame); return true;
    case kCmdRecent1:
    case kCmdRecent2:
    case kCmdRecent3: OpenRecent(command - kCmdRecent1 + 1); return true;
    case kCmdClose:
      if (HWND active = ActiveRegisterWindow()) SendMessageA(active, WM_CLOSE, 0, 0);
      return true;
    case kCmdCloseAll: CloseAll(); return true;
    case kCmdExit: SendMessageA(frame, WM_CLOSE, 0, 0); return true;
    case kCmdTile: SendMessageA(app.mdiClient, WM_MDITILE, 0, 0); return true;
    case kCmdCascade: SendMessageA(app.mdiClient, WM_MDICASCADE, 0, 0); return true;
    case kCmdArrangeIcons: SendMessageA(app.mdiClient, WM_MDIICONARRANGE, 0, 0); return true;
    case kCmdPrinterSettings: {
      PrintSettingsLogic logic(app.settings);
      RunDialog(frame, "PrintSettingsDialog", logic);
      return true;
    }
    case kCmdTransactionSettings: {
      TransactionSettingsLogic logic(app.settings);
      RunDialog(frame, "TransactionSettingsDialog", logic);
      return true;
    }
    case kCmdMainSettings: {
      MainWindowSettingsLogic logic(app.settings);
      RunDialog(frame, "MainWindowSettingsDialog", logic);
      // The heading colour and columns are shared by every register.
      for (HWND child : RegisterWindows()) SendMessageA(child, WM_COMMAND, kCmdRepaint, 0);
      return true;
    }
    case kCmdReminders: ShowAllReminders(frame, app.reminders); return true;
    case kCmdCalculator: OpenCalculator(frame, app.calculatorWindow); return true;
    case kCmdCalendar: OpenCalendar(frame, app.calendarWindow); return true;
    case kCmdHelp: ShowHelpIndex(frame); return true;
    case kCmdAbout: {
      AboutLogic logic;
      RunDialog(frame, "AboutBox", logic);
      return true;
    }
    default: return false;
  }
}

// High contrast switched on or off while running: every window of the frame
// painted again in the colours now in force.
void RepaintEverything(HWND frame) {
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  App& app = TheApp();
  switch (message) {
    case WM_CREATE:
      Create(window, *reinterpret_cast<CREATESTRUCTA*>(lParam));
      return 0;
    case WM_PAINT:
      if (app.startupPending) {
        app.startupPending = false;
        LRESULT painted = DefFrameProcA(window, app.mdiClient, message, wParam, lParam);
        RunStartup(window);
        return painted;
      }
      break;
    case WM_SIZE:
      Resize(window, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI (or its scale changed): everything
      // drawn afresh for it, in the rectangle Windows suggests.
      // The registers last, so that they grow inside the frame's new size.
      int oldDpi = app.dpi;
      app.dpi = HIWORD(wParam);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(window);
      ScreenDpiChanged(RegisterWindows(), oldDpi, app.dpi);
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        lstrcpynA(request->szText, ToolTipText(static_cast<int>(header->idFrom)).c_str(), sizeof request->szText);
        request->lpszText = request->szText;
        return 0;
      }
      if (header->code == TTN_NEEDTEXTW) {
        auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        MultiByteToWideChar(CP_ACP, 0, ToolTipText(static_cast<int>(header->idFrom)).c_str(), -1, request->szText,
                            sizeof request->szText / sizeof request->szText[0]);
        request->lpszText = request->szText;
        return 0;
      }
      break;
    }
    case WM_COMMAND:
      if (FrameCommand(window, LOWORD(wParam))) return 0;
      if (HWND active = ActiveRegisterWindow()) SendMessageA(active, WM_COMMAND, wParam, lParam);
      break;
    case WM_CLOSE:
      CloseFrame(window);
      return 0;
    case WM_QUERYENDSESSION:
      // Logging off: each modified account is asked about, as by Close All.
      if (AskEveryRegister(false)) return TRUE;
      SendMessageA(window, WM_ENDSESSION, FALSE, 0);  // refused here: it goes on
      return FALSE;
    case WM_ENDSESSION:
      for (HWND child : RegisterWindows()) SendMessageA(child, WM_ENDSESSION, wParam, 0);
      // The process ends without WM_CLOSE. The savers empty their lists, so
      // a session that goes on after all cannot write them empty later.
      if (wParam && !app.preferencesWritten) {
        SavePreferences(window, false);
        app.preferencesWritten = true;
      }
      return 0;
    case WM_SYSCOLORCHANGE:
      // Common controls learn of new colours only from their parent; the
      // registers, lists and graphs pick the high-contrast colours at paint.
      SendMessageA(app.toolbar, message, wParam, lParam);
      SendMessageA(app.statusBar, message, wParam, lParam);
      RepaintEverything(window);
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) RepaintEverything(window);
      break;
    case WM_COPYDATA:
      return ReceiveHandOff(window, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kOpenHandedFiles:
      OpenHandedFiles(window);
      return 0;
    case WM_ENABLE:
      // A modal dialog has ended: files handed over meanwhile can open now.
      if (wParam) PostMessageA(window, kOpenHandedFiles, 0, 0);
      break;
    case WM_DESTROY:
      CloseHelp(window);
      PostQuitMessage(0);
      return 0;
  }
  return DefFrameProcA(window, app.mdiClient, message, wParam, lParam);
}

namespace {

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA frameClass = {};
  frameClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  frameClass.lpfnWndProc = FrameWndProc;
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIconA(instance, "TalloryIcon");
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  frameClass.lpszClassName = kFrameClass;

  WNDCLASSA registerClass = {};
  registerClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  registerClass.lpfnWndProc = RegisterWndProc;
  registerClass.cbWndExtra = sizeof(LONG_PTR);  // slot 0: the window's account
  registerClass.hInstance = instance;
  registerClass.hIcon = LoadIconA(instance, "CheckIcon");
  registerClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  registerClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  registerClass.lpszClassName = kRegisterClass;
  return RegisterClassA(&frameClass) != 0 && RegisterClassA(&registerClass) != 0;
}

}  // namespace

HWND StartProgram(HINSTANCE instance, bool registerClasses, int show) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  if (registerClasses && !RegisterClasses(instance)) return nullptr;
  SetRegisterHost(FrameAsRegisterHost());
  App& app = TheApp();
  app.instance = instance;
  app.closing = false;
  app.frameMenu = LoadMenuA(instance, "TalloryFrame");
  app.documentMenu = LoadMenuA(instance, "Tallory");
  app.windowSubmenu = GetSubMenu(app.documentMenu, 5);
  app.frameFilePopup = GetSubMenu(app.frameMenu, 0);
  app.documentFilePopup = GetSubMenu(app.documentMenu, 0);
  HWND frame = CreateWindowExA(0, kFrameClass, kProgramTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, app.frameMenu, instance, nullptr);
  if (frame == nullptr) return nullptr;
  ShowWindow(frame, show);
  UpdateWindow(frame);
  return frame;
}
