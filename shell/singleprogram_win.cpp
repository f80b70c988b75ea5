#include "shell/singleprogram_win.h"

#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "shell/handoff.h"
#include "shell/windowspath.h"

namespace {

// "Local\": one per session, so other users' copies are their own.
const char kRunningMutex[] = "Local\\Tallory95.Running";
constexpr DWORD kAnswerTime = 10000;

std::vector<std::string> FullPaths(const std::vector<std::string>& arguments) {
  std::vector<std::string> paths;
  for (const std::string& argument : arguments) {
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(argument.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full || !IsPlainAbsolutePath(full))
      MessageBoxA(nullptr, WithTitle("Could not read file %s!", argument.c_str()).c_str(), kProgramTitle,
                  MB_OK | MB_ICONEXCLAMATION);
    else
      paths.push_back(full);
  }
  return paths;
}

bool HandTo(HWND frame, const std::vector<std::string>& paths) {
  DWORD process = 0;
  GetWindowThreadProcessId(frame, &process);
  AllowSetForegroundWindow(process);
  std::string block = HandOffBlock(paths);
  COPYDATASTRUCT data = {static_cast<ULONG_PTR>(kHandOffKind), static_cast<DWORD>(block.size()),
                         block.empty() ? nullptr : &block[0]};
  DWORD_PTR answer = FALSE;
  return SendMessageTimeoutA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kAnswerTime,
                             &answer) != 0 &&
         answer == TRUE;
}

}  // namespace

bool HandToRunningProgram(const std::vector<std::string>& arguments, int& exitCode) {
  // A first copy that is still creating its frame, or one that is ending, is
  // waited for: the frame appears, or the mark goes with the process.
  for (int attempt = 0; attempt < 100; ++attempt) {
    HANDLE running = CreateMutexA(nullptr, FALSE, kRunningMutex);
    if (running == nullptr) return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;  // the handle stays open: this copy is the first
    HWND frame = FindWindowA(kFrameClass, nullptr);
    CloseHandle(running);
    if (frame != nullptr) {
      exitCode = 0;
      if (!HandTo(frame, FullPaths(arguments))) {
        MessageBoxA(nullptr, "Tallory 95 is already running and does not answer.", kProgramTitle,
                    MB_OK | MB_ICONEXCLAMATION);
        exitCode = 1;
      }
      return true;
    }
    Sleep(100);
  }
  return false;
}

LRESULT ReceiveHandOff(HWND frame, const COPYDATASTRUCT* data) {
  std::vector<std::string> paths;
  if (data == nullptr ||
      !ReadHandOff(data->dwData, static_cast<const char*>(data->lpData), data->cbData, paths))
    return FALSE;
  std::vector<std::string>& pending = TheApp().handedFiles;
  pending.insert(pending.end(), paths.begin(), paths.end());
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(frame));
  // Not opened inside the sender's call: it waits until this returns.
  PostMessageA(frame, kOpenHandedFiles, 0, 0);
  return TRUE;
}

void OpenHandedFiles(HWND frame) {
  App& app = TheApp();
  if (app.handedFiles.empty() || app.startupPending || !IsWindowEnabled(frame)) return;
  std::vector<std::string> paths;
  paths.swap(app.handedFiles);
  OpenAccountFiles(paths);
}
