#include "draw/printjob.h"

#include <algorithm>

namespace {

// Each failure or a Cancel ends the spooler job with AbortDoc, so that no
// half-printed document is left open.
PrintResult PrintOnePage(PrintTarget& target, PageContent& content) {
  if (!target.StartPage()) return PrintResult::kFailed;
  content.PaintPage();
  if (!target.EndPage()) return PrintResult::kFailed;
  if (target.Cancelled()) return PrintResult::kCancelled;
  return PrintResult::kPrinted;
}

}  // namespace

PrintResult PrintPages(PrintTarget& target, PageContent& content, int copies, bool collate) {
  copies = std::max(copies, 1);
  if (!target.StartDocument()) return PrintResult::kFailed;
  const int documents = collate ? copies : 1;
  const int repeats = collate ? 1 : copies;
  for (int document = 0; document < documents; ++document) {
    content.StartCopy();
    for (int page = 0; page < content.PageCount(); ++page) {
      for (int repeat = 0; repeat < repeats; ++repeat) {
        PrintResult result = PrintOnePage(target, content);
        if (result != PrintResult::kPrinted) {
          target.AbortDocument();
          return result;
        }
      }
      content.NextPage();
    }
  }
  // The spooler dispatches messages while it ends the document: a Cancel
  // that comes meanwhile is too late once the document has been spooled.
  if (target.EndDocument()) return PrintResult::kPrinted;
  target.AbortDocument();
  return target.Cancelled() ? PrintResult::kCancelled : PrintResult::kFailed;
}

int EntriesPerPage(int pageHeight, int lineHeight) {
  if (pageHeight <= 0 || lineHeight <= 0) return 0;
  return pageHeight / lineHeight - 2;
}

int PageCount(int32_t entryCount, int entriesPerPage) {
  if (entriesPerPage < 1 || entryCount <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(entryCount) + entriesPerPage - 1) / entriesPerPage);
}

RegisterPages::RegisterPages(DrawSurface& surface, const PrinterMetrics& metrics, const DLL<Entry>& entries,
                             int sortMode, int32_t startingBalance, const std::string& headingText,
                             const Settings& settings)
    : surface_(surface),
      metrics_(metrics),
      entries_(entries),
      sortMode_(sortMode),
      startingBalance_(startingBalance),
      headingText_(headingText),
      settings_(settings),
      entriesPerPage_(EntriesPerPage(metrics.pageHeight, metrics.lineHeight)) {
  LayoutColumns(surface_, layout_, sortMode_, metrics_.charWidth, startingBalance_, entries_);
  StartCopy();
}

int RegisterPages::PageCount() const { return ::PageCount(entries_.count, entriesPerPage_); }

void RegisterPages::StartCopy() {
  nextEntry_ = 1;
  carry_ = PaintCarry();
  carry_.runningBalance = startingBalance_;
  carry_.runningCleared = startingBalance_;
  afterPage_ = carry_;
}

void RegisterPages::PaintPage() {
  DLL<Entry> page;
  int32_t last = std::min<int32_t>(entries_.count, nextEntry_ + entriesPerPage_ - 1);
  for (int32_t i = nextEntry_; i <= last; ++i) page.InsertAfter(page.count, entries_.Get(i));
  RegisterGeometry geometry{metrics_.pageWidth, metrics_.pageHeight, metrics_.lineHeight, metrics_.charWidth, 0, 0, 0};
  PaintBackground(surface_, geometry, layout_, sortMode_, true, settings_);
  afterPage_ = carry_;
  PaintEntries(surface_, geometry, layout_, sortMode_, startingBalance_, settings_, true, page, headingText_,
               afterPage_);
}

void RegisterPages::NextPage() {
  nextEntry_ += entriesPerPage_;
  carry_ = afterPage_;
}
