// The print job without the platform: in which order the pages and copies
// come out, and what a failure or a Cancel does to the document. The Win32
// half brings the printer dialog, the printing box and the spooler calls.
#pragma once

#include "draw/drawsurface.h"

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

struct PrinterMetrics {
  int lineHeight;  // character height plus external leading
  int charWidth;   // widest character
  int pageWidth;
  int pageHeight;
};
