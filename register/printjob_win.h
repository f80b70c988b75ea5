// The print job on a real printer: the printer dialog, the "Printing . . ."
// box with its Cancel button, the abort procedure and the spooler calls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "model/dll.h"
#include "model/entry.h"

// Prints the register; `owner` is disabled while the job runs. Answers 1
// when everything was printed or the user cancelled the printer dialog, 0
// when the printer could not be used, a page or the document failed, or the
// user pressed Cancel in the printing box.
int PrintJob(HWND owner, const DLL<Entry>& entries, int sortMode, int32_t startingBalance, const std::string& headingText,
             int displayMode);
