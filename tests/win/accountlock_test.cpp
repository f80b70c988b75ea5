// The account lock on Windows: another program's lock holds while that
// program lives and is taken without a question once it was killed; a
// register opened under another's lock is read-only with Save off, and Save
// As moves the lock; Save asks before it replaces a file changed since.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "model/accountlock.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "shell/app_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"

namespace {

const char kAccount[] = "tallory\r\r\n10000\r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n";

template <typename Condition>
bool WaitFor(Condition condition) {
  // Tries at once and then every 50 milliseconds, 400 times in all, so it gives up after about 20
  // seconds. The condition may run many times and leave results behind, as the lock parsed below
  // does.
  for (int i = 0; i < 400; ++i) {
    if (condition()) return true;
    Sleep(50);
  }
  return false;
}

TEST(AccountLockWin, AnotherProgramsLockHoldsWhileItLivesAndIsTakenSilentlyOnceItWasKilled) {
  ScratchFolder folder;
  const std::string account = folder.File("home.tly"), lockPath = LockFilePath(account);
  WriteBytes(account, kAccount);
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof self);
  // The program is expected beside the test's own executable. Its path is quoted because it may
  // hold spaces, and home.tly is found through the working directory given to CreateProcessA.
  std::string line = "\"" + std::filesystem::path(self).parent_path().string() + "\\tallorywin.exe\" home.tly";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other = {};
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.File("").c_str(), &startup,
                             &other));
  LockOwner written;
  // Readable by anyone while held.
  EXPECT_TRUE(WaitFor([&] { return ParseLock(ReadBytes(lockPath), written); }));
  EXPECT_EQ(written.process, other.dwProcessId);

  AccountLock mine;
  EXPECT_EQ(mine.Acquire(PlatformLocks(), account), AccountLock::kInUse);
  EXPECT_TRUE(mine.readable);
  EXPECT_EQ(mine.other.process, other.dwProcessId);
  EXPECT_EQ(mine.other.computer, PlatformLocks().ThisProgram().computer);
  EXPECT_FALSE(DeleteFileA(lockPath.c_str())) << "a held lock cannot be deleted";

  // Killed: its lock stays behind, and names a process that is gone.
  TerminateProcess(other.hProcess, 9);
  // TerminateProcess returns before the process has ended, hence the wait. Both handles are closed
  // before ProcessAlive is asked, since an open process handle keeps the ended process's object,
  // and its number, in existence.
  WaitForSingleObject(other.hProcess, 10000);
  CloseHandle(other.hThread);
  CloseHandle(other.hProcess);
  EXPECT_TRUE(std::filesystem::exists(lockPath));
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  EXPECT_FALSE(PlatformLocks().ProcessAlive(written.process, now));
  EXPECT_TRUE(PlatformLocks().ProcessAlive(GetCurrentProcessId(), now));
  // The second argument is a time to hold the process's start against: this process runs, yet it
  // started after 0, the beginning of 1970, and so can't be the one meant.
  EXPECT_FALSE(PlatformLocks().ProcessAlive(GetCurrentProcessId(), 0)) << "started after the lock: a number reused";
  // The same AccountLock that was refused above may try again; the dead owner's lock is replaced
  // by one naming this process.
  EXPECT_EQ(mine.Acquire(PlatformLocks(), account), AccountLock::kTaken);
  ASSERT_TRUE(ParseLock(ReadBytes(lockPath), written));
  EXPECT_EQ(written.process, GetCurrentProcessId());
  EXPECT_TRUE(GetFileAttributesA(lockPath.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  mine.Release();
  EXPECT_FALSE(std::filesystem::exists(lockPath));
}

class LockTest : public ProgramSuite {
 protected:
  void TearDown() override { CloseRegisters(); }
  static std::string Path(const std::string& name) { return folder_->File(name); }
  // Menu and toolbar must agree. GetMenuState returns all bits set for an item that does not
  // exist, so such an item counts as greyed.
  static bool SaveIsOn() {
    HWND toolbar = FindWindowExA(frame_, nullptr, TOOLBARCLASSNAMEA, nullptr);
    bool button = SendMessageA(toolbar, TB_ISBUTTONENABLED, kCmdSave, 0) != 0;
    bool item = (GetMenuState(TheApp().documentMenu, kCmdSave, MF_BYCOMMAND) & MF_GRAYED) == 0;
    EXPECT_EQ(button, item);
    return button && item;
  }
  // Types `name` into the system's save dialog.
  static std::function<void(HWND)> TypeName(const std::string& name) {
    return [name](HWND dialog) {
      for (int box : {1152, 1148})
        if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path(name).c_str());
    };
  }
};

TEST_F(LockTest, AnAccountHeldElsewhereOpensReadOnlyWithSaveOffAndSaveAsMovesTheLock) {
  WriteBytes(Path("held.tly"), kAccount);
  AccountLock elsewhere;  // another program's, as far as the window can tell
  // The test takes the lock itself, directly and not through a window, so the names told in the
  // question are this computer's and this user's own.
  ASSERT_EQ(elsewhere.Acquire(PlatformLocks(), Path("held.tly")), AccountLock::kTaken);
  const LockOwner me = PlatformLocks().ThisProgram();
  const std::string told = "Tallory 95: held.tly is open on " + me.computer + " by " + me.user + " since ";
  {
    DialogScript script({{"Tallory 95", {}, IDCANCEL}});
    HWND window = Open("held.tly");
    ASSERT_EQ(script.messages.size(), 1u) << "nothing more: the account is not read";
    // The message goes on after "since" with something the test does not foresee, so just its
    // beginning is compared.
    EXPECT_EQ(script.messages[0].rfind(told, 0), 0u) << script.messages[0];
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
  }
  DialogScript openReadOnly({{"Tallory 95", {}, IDOK}});
  HWND window = Open("held.tly");
  ASSERT_TRUE(openReadOnly.Done());
  EXPECT_EQ(WindowText(window), "held.tly (Read-Only)");
  EXPECT_FALSE(SaveIsOn());
  EXPECT_FALSE(GetMenuState(TheApp().documentMenu, kCmdSaveAs, MF_BYCOMMAND) & MF_GRAYED);

  // Another register, writable, turns Save on; back to the first, off.
  WriteBytes(Path("free.tly"), kAccount);
  HWND free = Open("free.tly");
  EXPECT_EQ(WindowText(free), "free.tly");
  EXPECT_TRUE(SaveIsOn());
  SendMessageA(TheApp().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  PumpMessages();
  EXPECT_FALSE(SaveIsOn());

  // Save As takes the window to a file of its own, and the lock with it.
  AccountOf(window)->modified = 1;
  {
    DialogScript script({{"Save As", {}, IDOK, TypeName("moved.tly")}});
    // The result of WM_COMMAND tells whether the account was saved: 1 here, and 0 where the next
    // test cancels.
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSaveAs, 0), 1);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(WindowText(window), "moved.tly");
  EXPECT_TRUE(SaveIsOn());
  // The first file keeps its bytes, and the other holder's lock outlasts the move; closing the
  // registers then removes the two lock files that belong to the windows.
  EXPECT_EQ(ReadBytes(Path("held.tly")), kAccount);
  EXPECT_TRUE(std::filesystem::exists(LockFilePath(Path("moved.tly"))));
  EXPECT_TRUE(elsewhere.Held());
  CloseRegisters();
  EXPECT_FALSE(std::filesystem::exists(LockFilePath(Path("moved.tly"))));
  EXPECT_FALSE(std::filesystem::exists(LockFilePath(Path("free.tly"))));
}

TEST_F(LockTest, SaveAsksBeforeReplacingAFileChangedSinceItWasRead) {
  WriteBytes(Path("shared.tly"), kAccount);
  HWND window = Open("shared.tly");
  // A balance of 200.00 marks this window's version, so the file shows who wrote last: 10000 is
  // the other program's save, 20000 this one's.
  AccountOf(window)->startingBalance = 20000;
  AccountOf(window)->modified = 1;
  const std::string theirs = "tallory\r\r\n10000\r\r\n";  // another program's save
  WriteBytes(Path("shared.tly"), theirs);
  const std::string asked =
      "Tallory 95: shared.tly has been changed on the disk since Tallory 95 read or last saved it, perhaps by another "
      "program or by Tallory 95 on another computer.\n\nSave your account under another name instead?\n\nYes: choose "
      "another name with Save As.\nNo: overwrite the file, and lose what was saved there.\nCancel: save nothing now.";
  {
    DialogScript script({{"Tallory 95", {}, IDCANCEL}});
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 0);
    EXPECT_EQ(script.messages, std::vector<std::string>{asked});
  }
  EXPECT_EQ(ReadBytes(Path("shared.tly")), theirs);
  {
    // Yes leads on to Save As, and cancelling there must leave the file as it was and report 0
    // too.
    DialogScript script({{"Tallory 95", {}, IDYES}, {"Save As", {}, IDCANCEL}});
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 0);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(ReadBytes(Path("shared.tly")), theirs);
  {
    DialogScript script({{"Tallory 95", {}, IDNO}});
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 1);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(ReadBytes(Path("shared.tly")).rfind("tallory\r\r\n20000\r\r\n", 0), 0u);
  // Its own save is no change: the next save asks nothing.
  {
    DialogScript script({});
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 1);
    EXPECT_TRUE(script.messages.empty());
  }
}

TEST_F(LockTest, ReopeningAnOpenAccountShowsItsWindowInsteadOfLockingItAgainstItself) {
  WriteBytes(Path("again.tly"), kAccount);
  WriteBytes(Path("other.tly"), kAccount);
  HWND window = Open("again.tly");
  Open("other.tly");
  const DLL<Recent>& recent = TheApp().recentFiles;
  // The recent list counts from 1, and the test does not assume the account's place in it, so the
  // slot is searched for.
  int slot = 1;
  while (slot < recent.count && std::string(recent.Get(slot).path) != Path("again.tly")) ++slot;
  ASSERT_EQ(std::string(recent.Get(slot).path), Path("again.tly"));
  // The one step is there to answer a lock question should it come; none is expected.
  DialogScript script({{"Tallory 95", {}, IDCANCEL}});
  // The menu commands are consecutive: slot 1 is kCmdRecent1 itself, slot 2 the next.
  Command(kCmdRecent1 + slot - 1);
  PumpMessages();
  EXPECT_TRUE(script.messages.empty()) << script.messages[0];
  EXPECT_EQ(ActiveRegisterWindow(), window);
  int windows = 0;
  // A child of the MDI client without an account is not counted; the two that remain are again.tly
  // and other.tly.
  for (HWND child = GetWindow(TheApp().mdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    windows += AccountOf(child) != nullptr;
  EXPECT_EQ(windows, 2);
}

}  // namespace
