// Printing the graph dialog's graph: its Print button and what HandleGraph
// draws on a printer page.
#pragma once

#include <functional>

#include "analysis/graphdialog.h"
#include "draw/drawsurface.h"
#include "model/dialogcontrols.h"

// The graph dialog with its Print button (128): `printJob` runs the one-page
// print job and answers 1 for success, 0 for failure.
class PrintableGraphLogic : public GraphLogic {
 public:
  PrintableGraphLogic(const DLL<Entry>& entries, int32_t startingBalance, const GraphRange& range,
                      std::function<int()> printJob)
      : GraphLogic(entries, startingBalance, range), printJob_(std::move(printJob)) {}
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  std::function<int()> printJob_;
};

// HandleGraph's drawing: `page` is null when there is no printer context;
// `graph` is null when no graph dialog is open. Its complaints about the page
// go to `dialogMessages` (owned by the graph dialog), "Nothing to Print Yet"
// to `messages` (no owner).
void DrawGraphPage(DrawSurface* page, int width, int height, const GraphLogic* graph, MessageSink& dialogMessages,
                   MessageSink& messages);
