#include "shell/singleprogram_win.h"

#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "shell/handoff.h"
#include "shell/windowspath.h"

namespace {

// "Local\": one per session, so other users' copies are their own.
const char kRunningMutex[] = "Local\\Tallory95.Running";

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

enum class HandOff { Taken, Refused, Wait };

HandOff HandTo(HWND frame, const std::vector<std::string>& paths) {
  DWORD process = 0;
  GetWindowThreadProcessId(frame, &process);
  AllowSetForegroundWindow(process);
  std::string block = HandOffBlock(paths);
  COPYDATASTRUCT data = {static_cast<ULONG_PTR>(kHandOffKind), static_cast<DWORD>(block.size()),
                         block.empty() ? nullptr : &block[0]};
  // No time limit: a busy copy is waited for as long as it lives.
  LRESULT answer = SendMessageA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  if (answer == TRUE) return HandOff::Taken;
  if (answer == kHandOffClosing || !IsWindow(frame)) return HandOff::Wait;
  return HandOff::Refused;
}

// Waits a moment, less when the frame's process ends first.
void WaitAMoment(HWND frame) {
  DWORD id = 0;
  GetWindowThreadProcessId(frame, &id);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return;
  WaitForSingleObject(process, 250);
  CloseHandle(process);
}

}  // namespace

bool HandToRunningProgram(const std::vector<std::string>& arguments, int& exitCode) {
  // A first copy that is still creating its frame is waited for a while; one
  // that is busy or closing, as long as it lives: its frame takes the files,
  // or the mark goes with its process and this copy runs instead.
  std::vector<std::string> paths;
  bool pathsMade = false;
  for (int withoutFrame = 0; withoutFrame < 100;) {
    HANDLE running = CreateMutexA(nullptr, FALSE, kRunningMutex);
    if (running == nullptr) return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;  // the handle stays open: this copy is the first
    HWND frame = FindWindowA(kFrameClass, nullptr);
    CloseHandle(running);
    if (frame == nullptr) {
      ++withoutFrame;
      Sleep(100);
      continue;
    }
    if (!pathsMade) paths = FullPaths(arguments), pathsMade = true;
    switch (HandTo(frame, paths)) {
      case HandOff::Taken: exitCode = 0; return true;
      case HandOff::Refused:
        MessageBoxA(nullptr, "Tallory 95 is already running and does not answer.", kProgramTitle,
                    MB_OK | MB_ICONEXCLAMATION);
        exitCode = 1;
        return true;
      case HandOff::Wait: WaitAMoment(frame); break;
    }
  }
  return false;
}

LRESULT ReceiveHandOff(HWND frame, const COPYDATASTRUCT* data) {
  std::vector<std::string> paths;
  if (TheApp().closing) return kHandOffClosing;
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
