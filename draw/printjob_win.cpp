#include "draw/printjob_win.h"

#include <memory>

#include "draw/gdisurface_win.h"
#include "ui/dialoghost_win.h"
#include "ui/programtitle.h"

namespace {

// One job at a time: what the printing box and the abort procedure share.
struct JobState {
  bool aborted = false;
  HWND box = nullptr;
  HWND owner = nullptr;
  HWND frame = nullptr;
};
JobState job;

// The owner, and the frame around it, take input again. The frame is held
// too: a register window closed from the frame's menu while its entries are
// being printed would pull them from under the job.
void ReleaseOwner() {
  EnableWindow(job.frame, TRUE);
  EnableWindow(job.owner, TRUE);
}

// Cancel gives the owner its input back before the box goes, as the normal
// end does: a box hidden while its owner is still disabled would leave
// Windows to activate another program.
class PrintBoxLogic : public DialogLogic {
 public:
  void OnCommand(DialogControls& dialog, int) override {
    job.aborted = true;
    ReleaseOwner();
    dialog.End(0);
  }
};

void ShowPrintBox() {
  job.box = ShowModelessDialog(job.owner, "PrintDlgBox", std::make_unique<PrintBoxLogic>(), [] { job.box = nullptr; });
  if (job.box == nullptr) return;
  EnableMenuItem(GetSystemMenu(job.box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // The caption was drawn with its close button before; draw it again grayed.
  SetWindowPos(job.box, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Called by the spooler while it works: keeps the windows and the box's
// Cancel button alive.
BOOL CALLBACK AbortProc(HDC, int) {
  MSG message;
  while (!job.aborted && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (job.box != nullptr && IsDialogMessageA(job.box, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return job.aborted ? FALSE : TRUE;
}

class Spooler : public PrintTarget {
 public:
  explicit Spooler(HDC dc) : dc_(dc) {}
  bool StartDocument() override {
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = "";
    return StartDocA(dc_, &document) > 0;
  }
  bool StartPage() override { return ::StartPage(dc_) > 0; }
  bool EndPage() override { return ::EndPage(dc_) > 0; }
  bool EndDocument() override { return EndDoc(dc_) > 0; }
  void AbortDocument() override { AbortDoc(dc_); }
  bool Cancelled() override { return false; }  // only the printing box knows

 private:
  HDC dc_;
};

// The spooler's calls with the printing box's Cancel. Wine's spooler does
// not call the abort procedure, so it also runs after every page: the box's
// Cancel must work on any platform.
class BoxedSpooler : public PrintTarget {
 public:
  explicit BoxedSpooler(PrintTarget& spooler) : spooler_(spooler) {}
  bool StartDocument() override { return spooler_.StartDocument(); }
  bool StartPage() override { return spooler_.StartPage(); }
  bool EndPage() override {
    bool ended = spooler_.EndPage();
    AbortProc(nullptr, 0);
    return ended;
  }
  bool EndDocument() override { return spooler_.EndDocument(); }
  void AbortDocument() override { spooler_.AbortDocument(); }
  bool Cancelled() override { return job.aborted; }

 private:
  PrintTarget& spooler_;
};

struct ChosenPrinter {
  HDC dc = nullptr;
  int copies = 1;
  bool collate = false;
  bool cancelled = false;
};

ChosenPrinter ChoosePrinter(HWND owner) {
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_COLLATE | PD_NOPAGENUMS | PD_NOSELECTION;
  dialog.nCopies = 1;
  ChosenPrinter chosen;
  if (!PrintDlgA(&dialog)) {
    chosen.cancelled = CommDlgExtendedError() == 0;
    return chosen;
  }
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
  chosen.dc = dialog.hDC;
  chosen.copies = dialog.nCopies;
  chosen.collate = (dialog.Flags & PD_COLLATE) != 0;
  return chosen;
}

// A ten-point font of the register's face: the printer's own default font
// is sized for a screen and comes out tiny on paper.
HFONT CreatePrinterFont(HDC dc) {
  LOGFONTA font = {};
  HFONT screenFont = CreateRegisterFont(kBaseDpi);
  GetObjectA(screenFont, sizeof font, &font);
  DeleteObject(screenFont);
  font.lfHeight = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWidth = 0;
  return CreateFontIndirectA(&font);
}

PrinterMetrics MeasurePrinter(HDC dc) {
  TEXTMETRICA text = {};
  if (!GetTextMetricsA(dc, &text)) text = {};
  return {static_cast<int>(text.tmHeight + text.tmExternalLeading), static_cast<int>(text.tmMaxCharWidth),
          GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
}

void Complain(HWND owner, const char* text) { MessageBoxA(owner, text, kProgramTitle, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

PrintResult PrintWithBox(HWND owner, HDC dc, PrintTarget& spooler, PageContent& content, int copies, bool collate) {
  job.owner = owner;
  job.frame = GetAncestor(owner, GA_ROOT);
  job.aborted = false;
  EnableWindow(job.owner, FALSE);
  EnableWindow(job.frame, FALSE);
  ShowPrintBox();
  if (dc != nullptr) SetAbortProc(dc, AbortProc);
  BoxedSpooler boxed(spooler);
  PrintResult result = PrintPages(boxed, content, copies, collate);
  if (!job.aborted) {
    ReleaseOwner();
    if (job.box != nullptr) DestroyWindow(job.box);
  }
  return result;
}

int RunPrintJob(HWND owner, const PageMaker& makePages) {
  ChosenPrinter chosen = ChoosePrinter(owner);
  if (chosen.cancelled) return 1;
  if (chosen.dc == nullptr) {
    Complain(owner, "Could not open the printer.");
    return 0;
  }
  HFONT font = CreatePrinterFont(chosen.dc);
  HGDIOBJ oldFont = SelectObject(chosen.dc, font);
  PrinterMetrics metrics = MeasurePrinter(chosen.dc);
  GdiSurface surface(chosen.dc);
  std::unique_ptr<PageContent> pages;
  if (metrics.pageWidth > 0 && metrics.pageHeight > 0 && metrics.lineHeight > 0)
    pages = makePages(chosen.dc, surface, metrics);
  PrintResult result = PrintResult::kFailed;
  Spooler spooler(chosen.dc);
  if (pages == nullptr)
    Complain(owner, "The printer's page is too small to print on.");
  else
    result = PrintWithBox(owner, chosen.dc, spooler, *pages, chosen.copies, chosen.collate);
  SelectObject(chosen.dc, oldFont);
  DeleteObject(font);
  DeleteDC(chosen.dc);
  return result == PrintResult::kPrinted ? 1 : 0;
}
