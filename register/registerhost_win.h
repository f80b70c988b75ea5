// What the register windows get from the frame that holds them: the state
// that every register shares, the frame's menus, toolbar, status bar and
// recent files, and the account tools. The frame hands it over once, before
// the first register window opens.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "entry/entrydialog.h"
#include "model/dll.h"
#include "model/settings.h"
#include "register/accounttools_win.h"
#include "register/registerlogic.h"
#include "register/registerpaint.h"
#include "ui/commandstate.h"
#include "ui/dpiscale.h"

// What the frame asks of the register window it is about to create.
struct OpenRequest {
  int openExisting = 0;
  char path[260] = {};
  char title[512] = {};
  int32_t startingBalance = 0;
  int recentSlot = 0;
  // A backup, read with the password of the account it was made of (when it
  // is that file's), that opens untitled.
  int fromBackup = 0;
  char backupPassword[15] = {};
};

// Kept by the frame for every register window.
struct RegisterShared {
  int dpi = kBaseDpi;  // of the monitor the frame is on
  UINT clipboardFormat = 0;
  std::string startupDirectory;
  Settings settings;
  DLL<Comments> standardComments;
  OpenRequest openRequest;
  EntryFlow entryFlow;
  // The screen font and columns.
  ColumnLayout screenLayout;
  int lineHeight = 16;
  int charWidth = 8;
  HFONT registerFont = nullptr;
  // A drag that selects entries, and the entry that a right click chose.
  DragState drag;
  int popupPosition = 0;
};

class RegisterHost {
 public:
  virtual RegisterShared& Shared() = 0;
  virtual HWND Frame() = 0;
  virtual HWND ActiveRegister() = 0;
  // The document menu and the toolbar.
  virtual void SetMenuState(MenuStateMode mode) = 0;
  virtual void EnableCommand(int command, bool enable) = 0;  // the menu item only
  virtual void EnableButton(int command, bool enable) = 0;
  virtual void CheckSortItem(int mode) = 0;
  // The document menu, with the window list, while a register is active;
  // the frame's own menu otherwise.
  virtual void ShowMenus(bool registerActive) = 0;
  // The register's right-click menu, at a point on the screen.
  virtual void PopUpEntryMenu(HWND window, POINT at) = 0;
  virtual void SetStatusText(int part, const std::string& text) = 0;
  virtual void AddRecentFile(const std::string& title, const std::string& path) = 0;
  virtual void RemoveRecentFile(int slot) = 0;  // 1 to 3
  // Another register window, made from the shared open request.
  virtual HWND OpenRegisterWindow() = 0;
  virtual const AccountTools& Tools() = 0;

 protected:
  ~RegisterHost() = default;
};

// The frame hands itself over before it creates the first register window;
// Host() is the one handed over.
void SetRegisterHost(RegisterHost& host);
RegisterHost& Host();
