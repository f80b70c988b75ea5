// The print job on a real printer: the printer dialog, the "Printing . . ."
// box with its Cancel button, the abort procedure and the spooler calls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "draw/printjob.h"
#include "model/dll.h"
#include "model/entry.h"

// What a job prints, made once the printer is chosen and measured, with the
// printer's font selected; null when the page cannot hold it.
using PageMaker = std::function<std::unique_ptr<PageContent>(HDC dc, DrawSurface& surface, const PrinterMetrics&)>;

// The printing box, the abort procedure and the pages on a measured printer:
// `owner` (and the frame around it) is disabled until the job ends or the
// user presses the box's Cancel. `dc`, when given, gets the abort procedure.
PrintResult PrintWithBox(HWND owner, HDC dc, PrintTarget& spooler, PageContent& content, int copies, bool collate);

// The job for any content: answers as PrintJob does.
int RunPrintJob(HWND owner, const PageMaker& makePages);

// Prints the register; `owner` is disabled while the job runs. Answers 1
// when everything was printed or the user cancelled the printer dialog, 0
// when the printer could not be used, a page or the document failed, or the
// user pressed Cancel in the printing box.
int PrintJob(HWND owner, const DLL<Entry>& entries, int sortMode, int32_t startingBalance, const std::string& headingText,
             const Settings& settings);
