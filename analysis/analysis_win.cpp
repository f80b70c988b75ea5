/*
 * Puts the audit, graph and what-if logic on real windows. Each opener builds its logic object on
 * the stack and passes it to RunDialog, so that object has to outlive the dialog. The graph needs
 * more: its drawing surface is subclassed as the dialog is created. The surface's window
 * procedure, the screen reader's picture and the print callback then reach the running dialog
 * through two file-level pointers, which are set during OpenGraph and null again after it.
 */
#include "analysis/analysis_win.h"

#include "analysis/auditdialog.h"
#include "analysis/graphprint.h"
#include "analysis/graphprint_win.h"
#include "analysis/whatif.h"
#include "draw/gdisurface_win.h"
#include "entry/entrydialog_win.h"
#include "ui/dialoghost_win.h"
#include "ui/dpi_win.h"
#include "ui/listaccessible_win.h"

namespace {

const char kGraphProperty[] = "TalloryGraphProc";
const char kGraphSpeechProperty[] = "TalloryGraphSpeech";

GraphLogic* openGraph = nullptr;
HWND graphDialog = nullptr;

std::string WindowsUpper(const std::string& text) {
  std::string upper = text;
  // Converts in place and keeps the length, which ListEntriesByComment relies on when it compares
  // lengths first.
  if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
  return upper;
}

// A screen reader learns what the picture shows: the graph's title, and in
// its description the dates and values, or the slices.
class GraphPicture : public SpokenList {
 public:
  int32_t Count() override { return 0; }
  std::string Name(int32_t) override { return ""; }
  unsigned State(int32_t) override { return 0; }
  LineBox Box(int32_t) override { return {}; }
  int32_t LineAt(int, int) override { return -1; }
  int32_t Focus() override { return -1; }
  std::string DefaultAction(int32_t) override { return ""; }
  void DoDefaultAction(int32_t) override {}
  // Looks the graph up at each call, so the spoken title follows a change of `currentGraph`.
  std::string OwnName() override { return openGraph != nullptr ? GraphTitle(openGraph->currentGraph) : ""; }
  std::string OwnDescription() override {
    return openGraph != nullptr ? DescribeGraph(openGraph->currentGraph, openGraph->Source()) : "";
  }
  bool Picture() override { return true; }
};

struct GraphSpeech {
  // `picture` is declared before `list`, so it is constructed before `list` receives it and
  // destroyed after `list` is gone.
  explicit GraphSpeech(HWND control) : list(control, picture) {}
  GraphPicture picture;
  SpeakingList list;
};

// The drawing surface (an owner-drawn list box) paints the current graph
// itself, so that every repaint redraws it.
LRESULT CALLBACK GraphSurfaceProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  // Fetched before the switch because WM_NCDESTROY removes the property, yet the call at the end
  // still needs the original procedure.
  auto original = reinterpret_cast<WNDPROC>(GetPropA(control, kGraphProperty));
  switch (message) {
    // Reports the background as erased, so Windows does not wipe the surface before WM_PAINT draws
    // it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(control, &paint);
      RECT area;
      GetClientRect(control, &area);
      HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
      GdiSurface surface(dc);
      surface.SetDpi(WindowDpi(control));
      surface.SetContrast(HighContrastColours());
      if (openGraph != nullptr)
        DrawGraph(surface, area.right, area.bottom, openGraph->currentGraph, openGraph->Source(), false);
      SelectObject(dc, oldFont);
      EndPaint(control, &paint);
      return 0;
    }
    case WM_GETOBJECT: {
      // The speech object is made at the first request and kept as a window property, so later
      // requests reuse it.
      auto* speech = static_cast<GraphSpeech*>(GetPropA(control, kGraphSpeechProperty));
      if (speech == nullptr) {
        speech = new GraphSpeech(control);
        SetPropA(control, kGraphSpeechProperty, speech);
      }
      LRESULT result = 0;
      if (speech->list.Answer(wParam, lParam, result)) return result;
      break;
    }
    case WM_NCDESTROY:
      // Without any earlier WM_GETOBJECT the property is null, and deleting null does nothing.
      delete static_cast<GraphSpeech*>(RemovePropA(control, kGraphSpeechProperty));
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropA(control, kGraphProperty);
      break;
    default: break;
  }
  return CallWindowProcA(original, control, message, wParam, lParam);
}

}  // namespace

void OpenAudit(HWND window, AccountWindow& account, const EntryContext& entry) {
  AuditRanges ranges = PrepareAudit(window, account.entries);
  // Still null when the flows are built. They capture it by reference, so they see the handle that
  // RunDialog's callback stores later.
  HWND dialog = nullptr;
  AuditFlows flows{[&dialog, &entry](DLL<Entry>& entries) { RunAddEntries(dialog, entry, entries); },
                   [&dialog, &entry](DLL<int>& positions, DLL<Entry>& entries) {
                     RunModifyEntries(dialog, entry, positions, entries);
                   }};
  AuditLogic logic(account.entries, entry.comments, ranges, account.modified, flows, WindowsUpper);
  RunDialog(window, "AuditDialog", logic, [&dialog](HWND created) { dialog = created; });
}

void OpenGraph(HWND window, AccountWindow& account) {
  GraphRange range = PrepareGraph(window, account.entries);
  PrintableGraphLogic logic(account.entries, account.startingBalance, range,
                            [] { return PrintGraphJob(GraphDialogWindow()); });
  // Set before the dialog runs, so that its first paint already finds a graph.
  openGraph = &logic;
  RunDialog(window, "GraphDialog", logic, [](HWND created) {
    graphDialog = created;
    HWND surface = GetDlgItem(created, kGraphSurface);
    // The property must be in place before the procedure is swapped: GraphSurfaceProc forwards
    // messages through it from the first one on.
    SetPropA(surface, kGraphProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrA(surface, GWLP_WNDPROC)));
    SetWindowLongPtrA(surface, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GraphSurfaceProc));
  });
  // `logic` dies when this function returns, so the pointer must not outlast it.
  openGraph = nullptr;
  graphDialog = nullptr;
}

void OpenWhatIf(HWND window, const AccountWindow& account, const DLL<Comments>& comments) {
  WhatIfLogic logic(account.startingBalance, account.entries, comments);
  RunDialog(window, "WhatIfDialog", logic);
}

GraphLogic* OpenGraphLogic() { return openGraph; }
HWND GraphDialogWindow() { return graphDialog; }
