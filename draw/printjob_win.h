// The print job on a real printer: the printer dialog, the "Printing . . ."
// box with its Cancel button, the abort procedure and the spooler calls.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "draw/printjob.h"

// What a job prints, made once the printer is chosen and measured, with the
// printer's font selected; null when the page cannot hold it.
using PageMaker = std::function<std::unique_ptr<PageContent>(HDC dc, DrawSurface& surface, const PrinterMetrics&)>;

// The printing box, the abort procedure and the pages on a measured printer:
// `owner` (and the frame around it) is disabled until the job ends or the
// user presses the box's Cancel. `dc`, when given, gets the abort procedure.
PrintResult PrintWithBox(HWND owner, HDC dc, PrintTarget& spooler, PageContent& content, int copies, bool collate);

// The job for any content; `owner` is disabled while it runs. Answers 1
// when everything was printed or the user cancelled the printer dialog, 0
// when the printer could not be used, a page or the document failed, or the
// user pressed Cancel in the printing box.
int RunPrintJob(HWND owner, const PageMaker& makePages);
