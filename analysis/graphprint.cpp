#include "analysis/graphprint.h"

namespace {

const char kCouldNotPrint[] =
    "Could not print.  If you have just reset a printer option, please print another graph and try again.";

}  // namespace

void PrintableGraphLogic::OnCommand(DialogControls& dialog, int id) {
  if (id != kGraphPrint) return GraphLogic::OnCommand(dialog, id);
  if (currentGraph == kNoGraph) {
    dialog.Ask("Nothing to Print Yet", "", kMessageOk);
    return;
  }
  // The date boxes may have left the graph with nothing to draw since its
  // button was pressed: say why, as the button would, and print nothing.
  if (Report(dialog, CheckGraph(currentGraph, Source()))) return;
  if (printJob_() == 0) dialog.Ask(kCouldNotPrint, "", kMessageOk);
}

void DrawGraphPage(DrawSurface* page, int width, int height, const GraphLogic* graph, MessageSink& dialogMessages,
                   MessageSink& messages) {
  if (page == nullptr || width <= 0 || height <= 0) {
    dialogMessages.Ask(kCouldNotPrint, "Error", kMessageOk);
    return;
  }
  if (graph == nullptr || graph->currentGraph == kNoGraph) {
    messages.Ask("Nothing to Print Yet", "", kMessageOk);
    return;
  }
  // The printer's surface exists only for this drawing, so nothing of the
  // page can reach a repaint of the screen.
  DrawGraph(*page, width, height, graph->currentGraph, graph->Source(), true);
}
