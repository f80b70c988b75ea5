// The program-wide state of the frame and the helpers that the frame and the
// register windows share: menus, toolbar, status bar, recent files.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "entry/entrydialog.h"
#include "model/dll.h"
#include "model/settings.h"
#include "register/dpiscale.h"
#include "register/registerlogic.h"
#include "register/registerpaint.h"
#include "reminders/reminders.h"
#include "shell/commandstate.h"

extern const char kFrameClass[];
extern const char kRegisterClass[];
extern const char kProgramTitle[];  // also every message box caption of the program

// What the frame hands to the register window it is about to create.
struct OpenRequest {
  int openExisting = 0;
  char path[260] = {};
  char title[512] = {};
  int32_t startingBalance = 0;
  int recentSlot = 0;
};

struct App {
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
  int dpi = kBaseDpi;  // of the monitor the frame is on
  UINT clipboardFormat = 0;
  HWND calendarWindow = nullptr;
  HWND calculatorWindow = nullptr;
  bool startupPending = true;
  std::vector<std::string> startupFiles;  // named on the command line
  std::vector<std::string> handedFiles;   // handed over by later starts, not yet opened
  bool preferencesWritten = false;        // at the end of the session
  std::string startupDirectory;
  Settings settings;
  DLL<Comments> standardComments;
  DLL<Recent> recentFiles;
  OpenRequest openRequest;
  // Shared by every register window.
  ColumnLayout screenLayout;
  int lineHeight = 16;
  int charWidth = 8;
  HFONT registerFont = nullptr;
  DragState drag;
  int popupPosition = 0;
  EntryFlow entryFlow;
  ReminderState reminders;
};

App& TheApp();

void SetMenuState(HMENU menu, MenuStateMode mode);
void EnableMenuCommand(HMENU menu, int command, bool enable);
void EnableToolbarButton(int command, bool enable);
// Moves the Sort By check mark to `mode`.
void CheckSortItem(HMENU menu, int mode);
void SetStatusText(int part, const std::string& text);

void AddRecentFileToMenus(const std::string& title, const std::string& path);
void RemoveRecentFileFromMenus(int slot);
void RebuildRecentBlocks();

HWND ActiveRegisterWindow();
// Creates a register window for the current OpenRequest.
HWND CreateRegisterWindow();

// "%s" in a message replaced by a title, "untitled" when it is empty.
std::string WithTitle(const char* format, const char* title);
