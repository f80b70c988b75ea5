// The real program started as separate processes: one program per session,
// the installed copy's preference folder, the end of the session.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "resources/commandids.h"
#include "shell/preferencefolder_win.h"
#include "tests/model/testsupport.h"

namespace {

const char kAccount[] = "tallory\r\r\n10000\r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n";

std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return std::filesystem::path(path).parent_path().string();
}

// Waits for a condition, up to about ten seconds.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    Sleep(50);
  }
  return false;
}

struct WindowSearch {
  DWORD process;
  const char* className;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM search) {
  auto* found = reinterpret_cast<WindowSearch*>(search);
  char name[64] = "";
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (GetClassNameA(window, name, sizeof name) && std::string(name) == found->className &&
      (found->process == 0 || process == found->process))
    found->windows.push_back(window);
  return TRUE;
}

// The top-level windows of a class of one process, or of every process for 0.
std::vector<HWND> Windows(DWORD process, const char* className) {
  WindowSearch search = {process, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

std::vector<HWND> Frames(DWORD process) { return Windows(process, "TalloryFrame"); }

// A message box of the process, once it shows.
HWND MessageBoxOf(DWORD process) {
  HWND box = nullptr;
  WaitFor([&] {
    std::vector<HWND> boxes = Windows(process, "#32770");
    box = boxes.empty() ? nullptr : boxes[0];
    return box != nullptr && IsWindowVisible(box);
  });
  return box;
}

// The titles of a frame's register windows, in any order.
std::multiset<std::string> Registers(HWND frame) {
  std::multiset<std::string> titles;
  HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
  for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char title[512] = "";
    GetWindowTextA(child, title, sizeof title);
    titles.insert(title);
  }
  return titles;
}

std::string ActiveRegister(HWND frame) {
  HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
  HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  char title[512] = "";
  GetWindowTextA(active, title, sizeof title);
  return title;
}

// tallorywin.exe with a command line, started in `folder`; ended at the end
// of the test if it is still running.
class Program {
 public:
  Program(const std::string& arguments, const std::string& folder) {
    std::string line = "\"" + ProgramFolder() + "\\tallorywin.exe\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                              &process_) != 0;
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return process_.dwProcessId; }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  HWND Frame() const {
    HWND frame = nullptr;
    WaitFor([&] {
      std::vector<HWND> frames = Frames(process_.dwProcessId);
      frame = frames.empty() ? nullptr : frames[0];
      return frame != nullptr && IsWindowVisible(frame) && IsWindowEnabled(frame);
    });
    return frame;
  }
  // The exit code, or -1 while it still runs after ten seconds.
  int Ended() const {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
  }
  void Kill() { TerminateProcess(process_.hProcess, 0), WaitForSingleObject(process_.hProcess, 5000); }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_ = {};
};

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The installer's registration, removed again whatever the test does.
class Registration {
 public:
  Registration(const std::string& installFolder, const std::string& dataFolder) {
    RegDeleteTreeA(HKEY_CURRENT_USER, kProgramKey);
    RegSetKeyValueA(HKEY_CURRENT_USER, kProgramKey, "InstallFolder", REG_SZ, installFolder.c_str(),
                    static_cast<DWORD>(installFolder.size() + 1));
    RegSetKeyValueA(HKEY_CURRENT_USER, kProgramKey, "DataFolder", REG_SZ, dataFolder.c_str(),
                    static_cast<DWORD>(dataFolder.size() + 1));
  }
  ~Registration() { RegDeleteTreeA(HKEY_CURRENT_USER, kProgramKey); }
};

}  // namespace

TEST(SingleProgram, LaterStartsHandTheirFilesToTheFirst) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.File("sub dir"));
  WriteBytes(folder.File("house.tly"), kAccount);
  WriteBytes(folder.File("sub dir\\car loan.tly"), kAccount);

  Program first("house.tly", folder.File(""));
  ASSERT_TRUE(first.Started());
  HWND frame = first.Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return Registers(frame).size() == 1; }));

  // Relative names are taken in the second start's own folder; the account
  // already open is brought to the top, not read again.
  Program second("\"car loan.tly\" ..\\house.tly", folder.File("sub dir"));
  EXPECT_EQ(second.Ended(), 0);
  EXPECT_TRUE(WaitFor([&] { return Registers(frame) == std::multiset<std::string>{"house.tly", "car loan.tly"}; }));
  EXPECT_TRUE(WaitFor([&] { return ActiveRegister(frame) == "house.tly"; }));
  EXPECT_TRUE(IsWindowEnabled(frame));  // no message about a file that could not be read

  // Without files a start only brings the running frame forward.
  ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(frame) != 0; }));
  Program third("", folder.File(""));
  EXPECT_EQ(third.Ended(), 0);
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(frame); }));
  EXPECT_EQ(Frames(0).size(), 1u);
  EXPECT_EQ(Registers(frame).size(), 2u);

  // The end of the session writes the preferences; a cancelled end does not.
  EXPECT_EQ(SendMessageA(frame, WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageA(frame, WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("Recent.ini")));
  SendMessageA(frame, WM_ENDSESSION, TRUE, 0);
  first.Kill();  // as the system does once the session has ended
  EXPECT_NE(FileText(folder.File("Recent.ini")).find("car loan.tly"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder.File("Comments.ini")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("Reminder.ini")));
}

TEST(SingleProgram, ALaterStartWaitsWhileTheFirstIsClosing) {
  ScratchFolder folder;
  for (const char* name : {"house.tly", "car.tly", "boat.tly"}) WriteBytes(folder.File(name), kAccount);
  Program first("house.tly", folder.File(""));
  HWND frame = first.Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return Registers(frame).size() == 1; }));
  PostMessageA(frame, WM_COMMAND, kCmdSelectAll, 0);
  PostMessageA(frame, WM_COMMAND, kCmdDelete, 0);
  HWND box = MessageBoxOf(first.Id());  // "Just Checking"
  ASSERT_NE(box, nullptr);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));

  // Exit asks about the changed account; Cancel goes back to work, and the
  // start that waited meanwhile hands its file over.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  box = MessageBoxOf(first.Id());
  ASSERT_NE(box, nullptr);
  Program second("car.tly", folder.File(""));
  Sleep(1000);
  EXPECT_TRUE(second.Running()) << "not handed to a frame that is closing";
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(second.Ended(), 0);
  EXPECT_TRUE(WaitFor([&] { return Registers(frame) == std::multiset<std::string>{"house.tly", "car.tly"}; }));

  // No: the first ends, and the start that waited runs in its place.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  box = MessageBoxOf(first.Id());
  ASSERT_NE(box, nullptr);
  Program third("boat.tly", folder.File(""));
  Sleep(1000);
  EXPECT_TRUE(third.Running());
  PostMessageA(box, WM_COMMAND, IDNO, 0);
  EXPECT_EQ(first.Ended(), 0);
  HWND next = third.Frame();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(WaitFor([&] { return Registers(next) == std::multiset<std::string>{"boat.tly"}; }));
  PostMessageA(next, WM_CLOSE, 0, 0);
  EXPECT_EQ(third.Ended(), 0);
}

TEST(SingleProgram, InstalledCopyKeepsItsPreferencesInTheDataFolder) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.File("elsewhere"));
  const std::string data = folder.File("Documents\\Tallory 95");
  {
    Registration registration(ProgramFolder(), data);
    Program installed("", folder.File("elsewhere"));
    HWND frame = installed.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(data));  // created at start
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(installed.Ended(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(data + "\\Comments.ini"));
  EXPECT_TRUE(std::filesystem::exists(data + "\\Recent.ini"));
  EXPECT_TRUE(std::filesystem::exists(data + "\\Reminder.ini"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("elsewhere")));

  // Registered for another folder: this copy is not the installed one.
  Registration other(folder.File("Programs\\Tallory 95"), data);
  Program portable("", folder.File("elsewhere"));
  HWND frame = portable.Frame();
  ASSERT_NE(frame, nullptr);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(portable.Ended(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.File("elsewhere\\Comments.ini")));
}
