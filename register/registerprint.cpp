/*
 * Splits the register into printed pages and paints them one at a time. The constructor lays out
 * the columns over the whole list, so each page has the same widths. StartCopy goes back to the
 * first entry and the starting balance, PaintPage draws the current page, and NextPage must come
 * after it, because it takes over the balances PaintPage left.
 */
#include "register/registerprint.h"

#include <algorithm>

int EntriesPerPage(int pageHeight, int lineHeight) {
  if (pageHeight <= 0 || lineHeight <= 0) return 0;
  // Two lines are kept for the headings: 1000 / 30 gives 33, less 2 is 31.
  return pageHeight / lineHeight - 2;
}

int PageCount(int32_t entryCount, int entriesPerPage) {
  if (entriesPerPage < 1 || entryCount <= 0) return 0;
  // Rounded up, so 41 entries at 20 a page make 3 pages; 64 bits keep the sum from overflowing.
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
  // The painter advances this copy and leaves carry_ alone, so painting the page again starts from
  // the same balances.
  afterPage_ = carry_;
  PaintEntries(surface_, geometry, layout_, sortMode_, startingBalance_, settings_, true, page, headingText_,
               afterPage_);
}

void RegisterPages::NextPage() {
  nextEntry_ += entriesPerPage_;
  carry_ = afterPage_;
}
