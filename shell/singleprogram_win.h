// One program per user session: a second start hands its account files to
// the frame already running and ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The frame posts this to itself to open the files handed to it once no
// dialog holds it.
constexpr UINT kOpenHandedFiles = WM_APP + 1;

// When another copy runs in this session, hands it `arguments` (made full
// paths here, where they were given), brings it forward and answers true
// with the exit code for this copy; answers false when this copy is the
// first, which then stays marked as running until it ends.
bool HandToRunningProgram(const std::vector<std::string>& arguments, int& exitCode);

// WM_COPYDATA at the frame: keeps the files of a valid block for
// OpenHandedFiles and brings the frame forward. Answers TRUE when taken.
LRESULT ReceiveHandOff(HWND frame, const COPYDATASTRUCT* data);

// Opens the files handed over so far, unless the start-up sequence or a modal
// dialog is still running; then they wait for the next call.
void OpenHandedFiles(HWND frame);
