// One frame of the real program for a whole test suite, started in a scratch
// folder so that its preference files stay there.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "register/registerwindow_win.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/uidriver.h"

class ProgramSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder();
    std::filesystem::current_path(folder_->File(""));
    // An earlier suite of this process may have registered the window classes.
    WNDCLASSA known;
    bool registered = GetClassInfoA(GetModuleHandleA(nullptr), kFrameClass, &known) != 0;
    frame_ = StartProgram(GetModuleHandleA(nullptr), !registered, SW_SHOWNORMAL);
    ASSERT_NE(frame_, nullptr);
  }
  static void TearDownTestSuite() {
    SendMessageA(frame_, WM_CLOSE, 0, 0);
    PumpMessages();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    delete folder_;
  }

  // Closes every register window, discarding its changes.
  static void CloseRegisters() {
    while (HWND active = ActiveRegisterWindow()) {
      // Changes given up, as by No to the save question: no journal is left
      // for the next test's account of the same name.
      if (AccountOf(active) != nullptr) {
        AccountOf(active)->modified = 0;
        AccountOf(active)->journal.End();
      }
      SendMessageA(TheApp().mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(active), 0);
    }
    PumpMessages();
  }
  // The account file `name` of the scratch folder in a new register window.
  static HWND Open(const std::string& name, int recentSlot = 0) {
    OpenRequest& request = TheApp().openRequest;
    request.openExisting = 1;
    SetField(request.path, folder_->File(name));
    SetField(request.title, name);
    request.recentSlot = recentSlot;
    HWND window = CreateRegisterWindow();
    PumpMessages();
    return window;
  }
  static void Command(int id) { SendMessageA(frame_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  inline static ScratchFolder* folder_ = nullptr;
  inline static HWND frame_ = nullptr;
};
