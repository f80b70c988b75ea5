/*
 * Starts the register's print job by handing RunPrintJob a callback that lays out the pages once
 * the printer's surface and metrics are known.
 */
#include "register/registerprint_win.h"

#include <memory>

#include "draw/printjob_win.h"
#include "register/registerprint.h"

int PrintJob(HWND owner, const DLL<Entry>& entries, int sortMode, int32_t startingBalance,
             const std::string& headingText, const Settings& settings) {
  return RunPrintJob(owner, [&](HDC, DrawSurface& surface, const PrinterMetrics& metrics) {
    auto pages = std::make_unique<RegisterPages>(surface, metrics, entries, sortMode, startingBalance, headingText,
                                                 settings);
    // Null tells RunPrintJob that not even one entry fits on a page.
    return pages->EntriesOnAPage() < 1 ? nullptr : std::unique_ptr<PageContent>(std::move(pages));
  });
}
