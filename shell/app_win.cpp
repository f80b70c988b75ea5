#include "shell/app_win.h"

#include <commctrl.h>

#include "resources/commandids.h"
#include "shell/recentlist.h"

const char kFrameClass[] = "TalloryFrame";
const char kRegisterClass[] = "Tallory95";
const char kProgramTitle[] = "Tallory 95";

namespace {

// Items of each File popup before the recent-files block.
constexpr int kFrameFileItems = 2;
constexpr int kDocumentFileItems = 11;

void RebuildBlock(HMENU filePopup, int fixedItems) {
  while (GetMenuItemCount(filePopup) > fixedItems) DeleteMenu(filePopup, fixedItems, MF_BYPOSITION);
  const DLL<Recent>& recent = TheApp().recentFiles;
  AppendMenuA(filePopup, MF_SEPARATOR, 0, nullptr);
  if (recent.count > 0) {
    for (int32_t i = 1; i <= recent.count && i <= kRecentShown; ++i)
      AppendMenuA(filePopup, MF_STRING, static_cast<UINT_PTR>(kCmdRecent1 + i - 1),
                  RecentMenuText(recent.Get(i).path).c_str());
    AppendMenuA(filePopup, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuA(filePopup, MF_STRING, kCmdExit, "&Exit");
}

}  // namespace

App& TheApp() {
  static App app;
  return app;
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

void CheckSortItem(HMENU menu, int mode) {
  for (int item = kCmdSortCheckNumber; item <= kCmdSortComments; ++item)
    CheckMenuItem(menu, static_cast<UINT>(item), MF_BYCOMMAND | (item == mode ? MF_CHECKED : MF_UNCHECKED));
}

void SetStatusText(int part, const std::string& text) {
  if (TheApp().statusBar != nullptr)
    SendMessageA(TheApp().statusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}

void RebuildRecentBlocks() {
  App& app = TheApp();
  RebuildBlock(app.frameFilePopup, kFrameFileItems);
  RebuildBlock(app.documentFilePopup, kDocumentFileItems);
  if (app.frame != nullptr) DrawMenuBar(app.frame);
}

void AddRecentFileToMenus(const std::string& title, const std::string& path) {
  AddRecentFile(TheApp().recentFiles, title, path);
  RebuildRecentBlocks();
}

void RemoveRecentFileFromMenus(int slot) {
  RemoveRecentFile(TheApp().recentFiles, slot);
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
  return reinterpret_cast<HWND>(SendMessageA(TheApp().mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}

std::string WithTitle(const char* format, const char* title) {
  std::string text = format;
  size_t slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, title[0] != '\0' ? title : "untitled");
  return text;
}
