// One program per user session: a second start hands its account files to
// the frame already running and ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The frame posts this to itself to open the files handed to it once no
// dialog holds it.
constexpr UINT kOpenHandedFiles = WM_APP + 1;

// The frame's answer to a hand-off once it has begun to close: the later
// start waits for it to end and then runs in its place.
constexpr LRESULT kHandOffClosing = 2;

// When another copy runs in this session, hands it `arguments` (made full
// paths here, where they were given), brings it forward and answers true
// with the exit code for this copy; answers false when this copy is the
// first, which then stays marked as running until it ends. A copy that is
// busy or closing is waited for as long as its process lives.
bool HandToRunningProgram(const std::vector<std::string>& arguments, int& exitCode);

// WM_COPYDATA at the frame: keeps the files of a valid block for
// OpenHandedFiles and brings the frame forward. Answers TRUE when taken, and
// kHandOffClosing once the frame has begun to close.
LRESULT ReceiveHandOff(HWND frame, const COPYDATASTRUCT* data);

// Opens the files handed over so far, unless the start-up sequence or a modal
// dialog is still running; then they wait for the next call.
void OpenHandedFiles(HWND frame);
