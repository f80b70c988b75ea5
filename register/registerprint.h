// The register on paper: how many pages, and what each page shows.
#pragma once

#include <cstdint>
#include <string>

#include "draw/drawsurface.h"
#include "draw/printjob.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"
#include "register/registerpaint.h"

// The lines a page holds below its heading lines; below 1 when the page
// cannot hold one (also for a zero or negative size or line height).
int EntriesPerPage(int pageHeight, int lineHeight);
int PageCount(int32_t entryCount, int entriesPerPage);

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
