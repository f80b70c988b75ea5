// The program-wide state of the frame, with what it keeps for the register
// windows, and the frame's menus, toolbar, status bar and recent files.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "model/dll.h"
#include "model/settings.h"
#include "register/registerhost_win.h"
#include "reminders/reminders.h"
#include "ui/commandstate.h"
#include "ui/programtitle.h"

extern const char kFrameClass[];
extern const char kRegisterClass[];

struct App : RegisterShared {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND mdiClient = nullptr;
  HWND toolbar = nullptr;
  HWND statusBar = nullptr;
  HMENU frameMenu = nullptr;
  HMENU documentMenu = nullptr;
  HMENU windowSubmenu = nullptr;
  // Kept from start-up: a maximised register's system menu takes position 0.
  HMENU frameFilePopup = nullptr;
  HMENU documentFilePopup = nullptr;
  HMENU registerPopup = nullptr;
  HIMAGELIST toolbarPictures = nullptr;  // masked, and greyed for disabled buttons
  HIMAGELIST toolbarGreyed = nullptr;
  HFONT statusFont = nullptr;
  HWND calendarWindow = nullptr;
  HWND calculatorWindow = nullptr;
  bool startupPending = true;
  std::vector<std::string> startupFiles;  // named on the command line
  std::vector<std::string> handedFiles;   // handed over by later starts, not yet opened
  bool preferencesWritten = false;        // at the end of the session
  bool closing = false;                   // Exit's save questions are up: hand-offs wait for the end
  DLL<Recent> recentFiles;
  ReminderState reminders;
};

App& TheApp();
// The frame's side of what the register windows ask of it.
RegisterHost& FrameAsRegisterHost();

void SetMenuState(HMENU menu, MenuStateMode mode);
void EnableMenuCommand(HMENU menu, int command, bool enable);
void EnableToolbarButton(int command, bool enable);
void SetStatusText(int part, const std::string& text);

void AddRecentFileToMenus(const std::string& title, const std::string& path);
void RebuildRecentBlocks();

HWND ActiveRegisterWindow();
// Creates a register window for the current OpenRequest.
HWND CreateRegisterWindow();
