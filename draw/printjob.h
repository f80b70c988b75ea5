// The print job without the platform: how many pages, in which order the
// copies come out, and what each register page shows. The Win32 half brings
// the printer dialog, the printing box and the spooler calls.
#pragma once

#include <cstdint>
#include <string>

#include "draw/drawsurface.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"
#include "register/registerpaint.h"

// The spooler calls of one document, and whether the user has pressed Cancel
// in the printing box. Each call answers whether it worked.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual bool StartDocument() = 0;
  virtual bool StartPage() = 0;
  virtual bool EndPage() = 0;
  virtual bool EndDocument() = 0;
  // Drops the spooler job, so that no half-printed document stays queued.
  virtual void AbortDocument() = 0;
  virtual bool Cancelled() = 0;
};

// What goes on the pages of one copy. Every repeat of a page shows the same;
// NextPage moves on past it, StartCopy goes back to the first page.
class PageContent {
 public:
  virtual ~PageContent() = default;
  virtual int PageCount() const = 0;
  virtual void StartCopy() = 0;
  virtual void PaintPage() = 0;
  virtual void NextPage() = 0;
};

enum class PrintResult { kPrinted, kFailed, kCancelled };

// Collated: the whole document `copies` times; otherwise each page `copies`
// times in a row.
PrintResult PrintPages(PrintTarget& target, PageContent& content, int copies, bool collate);

// The lines a page holds below its heading lines; below 1 when the page
// cannot hold one (also for a zero or negative size or line height).
int EntriesPerPage(int pageHeight, int lineHeight);
int PageCount(int32_t entryCount, int entriesPerPage);

struct PrinterMetrics {
  int lineHeight;  // character height plus external leading
  int charWidth;   // widest character
  int pageWidth;
  int pageHeight;
};

// The register, `entriesPerPage` entries a page, through the painters in
// printing mode, with balances carried from page to page.
class RegisterPages : public PageContent {
 public:
  RegisterPages(DrawSurface& surface, const PrinterMetrics& metrics, const DLL<Entry>& entries, int sortMode,
                int32_t startingBalance, const std::string& headingText, const Settings& settings);
  // Below 1 when the page is unusable; nothing may be printed then.
  int EntriesOnAPage() const { return entriesPerPage_; }
  int PageCount() const override;
  void StartCopy() override;
  void PaintPage() override;
  void NextPage() override;

 private:
  DrawSurface& surface_;
  PrinterMetrics metrics_;
  const DLL<Entry>& entries_;
  int sortMode_;
  int32_t startingBalance_;
  std::string headingText_;
  Settings settings_;
  ColumnLayout layout_;
  int entriesPerPage_;
  int32_t nextEntry_ = 1;
  PaintCarry carry_;       // at the top of the current page
  PaintCarry afterPage_;   // at its bottom, once painted
};
