/*
 * Keeps the one App object that the frame and the register windows share, and carries out changes
 * to the menus, toolbar, status bar and recent files. Register windows reach it through FrameHost,
 * which hands most calls on to the free functions below. The recent-files list is the source and
 * the two File menus are derived from it, so a change to the list is followed by a rebuild of
 * both. App's handles start as null, and several functions test them because they can run before
 * the frame has made its children.
 */
#include "shell/app_win.h"

#include <commctrl.h>

#include "analysis/analysis_win.h"
#include "resources/commandids.h"
#include "shell/recentlist.h"
#include "statements/importapply.h"
#include "statements/statements_win.h"

const char kFrameClass[] = "TalloryFrame";
const char kRegisterClass[] = "Tallory95";

namespace {

// The recent-files block is the separator before the first recent file or
// Exit, and everything after it; a popup fresh from the resources has none.
int BlockStart(HMENU filePopup) {
  int items = GetMenuItemCount(filePopup);
  for (int position = 0; position < items; ++position) {
    UINT id = GetMenuItemID(filePopup, position);
    bool recent = id >= static_cast<UINT>(kCmdRecent1) && id < static_cast<UINT>(kCmdRecent1 + kRecentShown);
    // The separator sits just before the item found: with Exit at position 8, the block starts at
    // 7.
    if (recent || id == static_cast<UINT>(kCmdExit)) return position - 1;
  }
  // With no block yet, RebuildBlock deletes nothing and simply appends one.
  return items;
}

void RebuildBlock(HMENU filePopup) {
  // Taken once: each deletion at this position moves the next item into it, until the block is
  // gone.
  int fixedItems = BlockStart(filePopup);
  while (GetMenuItemCount(filePopup) > fixedItems) DeleteMenu(filePopup, fixedItems, MF_BYPOSITION);
  const DLL<Recent>& recent = TheApp().recentFiles;
  AppendMenuA(filePopup, MF_SEPARATOR, 0, nullptr);
  if (recent.count > 0) {
    // Get counts from 1 while the ids start at kCmdRecent1, so entry 2 gets 42 + 2 - 1 = 43,
    // kCmdRecent2.
    for (int32_t i = 1; i <= recent.count && i <= kRecentShown; ++i)
      AppendMenuA(filePopup, MF_STRING, static_cast<UINT_PTR>(kCmdRecent1 + i - 1),
                  RecentMenuText(recent.Get(i).path).c_str());
    AppendMenuA(filePopup, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuA(filePopup, MF_STRING, kCmdExit, "&Exit");
}

class FrameHost : public RegisterHost {
 public:
  RegisterShared& Shared() override { return TheApp(); }
  HWND Frame() override { return TheApp().frame; }
  HWND ActiveRegister() override { return ActiveRegisterWindow(); }
  void SetMenuState(MenuStateMode mode) override { ::SetMenuState(TheApp().documentMenu, mode); }
  void EnableCommand(int command, bool enable) override { EnableMenuCommand(TheApp().documentMenu, command, enable); }
  void EnableButton(int command, bool enable) override { EnableToolbarButton(command, enable); }

  void CheckSortItem(int mode) override {
    // A sort mode is the id of its menu item, so the loop ticks that one and clears the rest; a
    // mode outside the range clears all seven.
    for (int item = kCmdSortCheckNumber; item <= kCmdSortComments; ++item)
      CheckMenuItem(TheApp().documentMenu, static_cast<UINT>(item),
                    MF_BYCOMMAND | (item == mode ? MF_CHECKED : MF_UNCHECKED));
  }

  void ShowMenus(bool registerActive) override {
    App& app = TheApp();
    if (registerActive)
      SendMessageA(app.mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(app.documentMenu),
                   reinterpret_cast<LPARAM>(app.windowSubmenu));
    else
      SendMessageA(app.mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(app.frameMenu), 0);
    // Windows does not redraw the menu bar by itself after WM_MDISETMENU.
    DrawMenuBar(app.frame);
  }

  void PopUpEntryMenu(HWND window, POINT at) override {
    // The choice reaches `window` as a WM_COMMAND, since TPM_RETURNCMD is not given.
    TrackPopupMenu(TheApp().registerPopup, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
  }

  void SetStatusText(int part, const std::string& text) override { ::SetStatusText(part, text); }
  void AddRecentFile(const std::string& title, const std::string& path) override { AddRecentFileToMenus(title, path); }

  void RemoveRecentFile(int slot) override {
    ::RemoveRecentFile(TheApp().recentFiles, slot);
    // Menu ids follow positions in the list, so entries after a removed one need new ids.
    RebuildRecentBlocks();
  }

  HWND OpenRegisterWindow() override { return CreateRegisterWindow(); }

  // The register's commands open the analysis and statement tools through it.
  const AccountTools& Tools() override {
    // Built on the first call and kept, so the returned reference stays valid.
    static const AccountTools tools = [] {
      AccountTools subsystems;
      subsystems.audit = OpenAudit;
      subsystems.graph = OpenGraph;
      subsystems.whatIf = OpenWhatIf;
      subsystems.importStatement = ImportStatementCommand;
      subsystems.exportStatement = ExportCommand;
      subsystems.reconcile = ReconcileCommand;
      subsystems.canUndoImport = CanUndoImport;
      subsystems.undoImport = UndoImport;
      subsystems.forgetImport = ForgetImport;
      return subsystems;
    }();
    return tools;
  }
};

}  // namespace

App& TheApp() {
  static App app;
  return app;
}

RegisterHost& FrameAsRegisterHost() {
  static FrameHost host;
  return host;
}

void EnableMenuCommand(HMENU menu, int command, bool enable) {
  EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void EnableToolbarButton(int command, bool enable) {
  if (TheApp().toolbar != nullptr)
    SendMessageA(TheApp().toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enable ? TRUE : FALSE, 0));
}

void SetMenuState(HMENU menu, MenuStateMode mode) {
  CommandGroup group = CommandsOfMode(mode);
  for (int command : group.menuItems) EnableMenuCommand(menu, command, group.enable);
  for (int command : group.toolbarButtons) EnableToolbarButton(command, group.enable);
}

// A screen reader hears of each part that changes its text.
void SetStatusText(int part, const std::string& text) {
  HWND bar = TheApp().statusBar;
  if (bar == nullptr) return;
  // The low word is the length; the high word holds the drawing type.
  LRESULT length = SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0);
  // One more for the terminating null that SB_GETTEXTA writes.
  std::string shown(LOWORD(length) + 1, '\0');
  SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&shown[0]));
  shown.resize(LOWORD(length));
  SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
  // Accessibility child ids count from 1 because 0 is the bar itself, so part 0 is reported as
  // child 1.
  if (shown != text) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar, OBJID_CLIENT, part + 1);
}

void RebuildRecentBlocks() {
  App& app = TheApp();
  RebuildBlock(app.frameFilePopup);
  RebuildBlock(app.documentFilePopup);
  if (app.frame != nullptr) DrawMenuBar(app.frame);
}

void AddRecentFileToMenus(const std::string& title, const std::string& path) {
  AddRecentFile(TheApp().recentFiles, title, path);
  RebuildRecentBlocks();
}

HWND ActiveRegisterWindow() {
  if (TheApp().mdiClient == nullptr) return nullptr;
  return reinterpret_cast<HWND>(SendMessageA(TheApp().mdiClient, WM_MDIGETACTIVE, 0, 0));
}

HWND CreateRegisterWindow() {
  MDICREATESTRUCTA create = {};
  create.szClass = kRegisterClass;
  create.szTitle = kProgramTitle;
  create.hOwner = TheApp().instance;
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  // The request is not passed along: openRequest must be filled first, because the window is
  // created before this call returns.
  return reinterpret_cast<HWND>(SendMessageA(TheApp().mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}
