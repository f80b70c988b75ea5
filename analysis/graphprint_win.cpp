/*
 * Paints the open graph dialog's graph on a printer's device context. PrintGraphJob gives
 * RunPrintJob a single page whose painting goes through HandleGraph to DrawGraphPage, which makes
 * the checks and draws. The graph is looked up when the page is painted, not when the job starts.
 */
#include "analysis/graphprint_win.h"

#include "analysis/analysis_win.h"
#include "analysis/graphprint.h"
#include "draw/gdisurface_win.h"
#include "draw/printjob_win.h"

namespace {

// Message boxes owned by a window, or by none.
class OwnedMessages : public MessageSink {
 public:
  explicit OwnedMessages(HWND owner) : owner_(owner) {}
  int Ask(const std::string& text, const std::string& caption, unsigned style) override {
    return MessageBoxA(owner_, text.c_str(), caption.c_str(), style);
  }

 private:
  HWND owner_;
};

// One page, the graph on its upper half.
class GraphPage : public PageContent {
 public:
  GraphPage(HDC dc, const PrinterMetrics& metrics) : dc_(dc), metrics_(metrics) {}
  int PageCount() const override { return 1; }
  void StartCopy() override {}
  // Integer division: a page height of 1 gives 0, which DrawGraphPage answers with its complaint
  // instead of a drawing.
  void PaintPage() override { HandleGraph(dc_, metrics_.pageWidth, metrics_.pageHeight / 2); }
  void NextPage() override {}

 private:
  HDC dc_;
  PrinterMetrics metrics_;
};

}  // namespace

void HandleGraph(void* deviceContext, int width, int height) {
  OwnedMessages dialogMessages(GraphDialogWindow());
  OwnedMessages messages(nullptr);
  HDC dc = static_cast<HDC>(deviceContext);
  // No surface is built over a null context; the null page makes DrawGraphPage complain.
  if (dc == nullptr) {
    DrawGraphPage(nullptr, width, height, OpenGraphLogic(), dialogMessages, messages);
    return;
  }
  GdiSurface page(dc);
  DrawGraphPage(&page, width, height, OpenGraphLogic(), dialogMessages, messages);
}

int PrintGraphJob(HWND graphDialog) {
  return RunPrintJob(graphDialog, [](HDC dc, DrawSurface&, const PrinterMetrics& metrics) {
    return std::unique_ptr<PageContent>(new GraphPage(dc, metrics));
  });
}
