/*
 * Holds the command tables and lookups that need no window: which menu items and buttons change
 * together, and the texts for tooltips and sort modes. Command ids are the shared key throughout.
 */
#include "ui/commandstate.h"

#include "resources/commandids.h"

// Image numbers skip the separators, so they differ from row positions: Add Entries is row 12,
// counted from 0, but image 9 after three separators.
const ToolbarButton kToolbarButtons[21] = {
    {kCmdNew, 0, "New"},
    {kCmdOpen, 1, "Open"},
    {kCmdSave, 2, "Save"},
    {0, 0, nullptr},
    {kCmdCut, 3, "Cut"},
    {kCmdCopy, 4, "Copy"},
    {kCmdPaste, 5, "Paste"},
    {0, 0, nullptr},
    {kCmdSortChronological, 6, "Sort Chronologically"},
    {kCmdSortReverse, 7, "Sort Reverse Chronologically"},
    {kCmdSortType, 8, "Sort By Type"},
    {0, 0, nullptr},
    {kCmdAddEntries, 9, "Add Entries"},
    {0, 0, nullptr},
    {kCmdGraph, 10, "Graph"},
    {kCmdAudit, 11, "Audit"},
    {0, 0, nullptr},
    {kCmdCalendar, 12, "Calendar"},
    {kCmdCalculator, 13, "Calculator"},
    {0, 0, nullptr},
    {kCmdHelp, 14, "Help"},
};

// The On and Off modes of a pair return the same lists and differ only in the flag, so whatever
// one enables the other disables.
CommandGroup CommandsOfMode(MenuStateMode mode) {
  bool enable = mode == AccountCommandsOn || mode == SelectionCommandsOn;
  if (mode == AccountCommandsOn || mode == AccountCommandsOff) {
    return {{kCmdStartBalance, kCmdModifyEntries, kCmdAddEntries, kCmdAudit, kCmdWhatIf, kCmdSortCheckNumber,
             kCmdSortHighToLow, kCmdSortLowToHigh, kCmdSortChronological, kCmdSortReverse, kCmdSortType,
             kCmdSortComments, kCmdGraph, kCmdSave, kCmdSaveAs, kCmdPrint, kCmdPassword, kCmdSelectAll},
            {kCmdAddEntries, kCmdSave, kCmdSortChronological, kCmdSortReverse, kCmdSortType, kCmdAudit, kCmdGraph},
            enable};
  }
  // Unselect All and Delete have no toolbar button, so only the menu list names them.
  return {{kCmdUnselectAll, kCmdDelete, kCmdCut, kCmdCopy}, {kCmdCut, kCmdCopy}, enable};
}

std::string ToolTipText(int command) {
  // Separators have command 0 and a null tooltip, so they are skipped before the text becomes a
  // string; asking for 0 gives the fallback.
  for (const ToolbarButton& button : kToolbarButtons)
    if (button.command != 0 && button.command == command) return button.tooltip;
  return "Invalid Button Index";
}

// A sort mode is the id of the command that chose it; other values give an empty text.
const char* SortStatusText(int sortMode) {
  switch (sortMode) {
    case kCmdSortChronological: return "Sorted Chronologically";
    case kCmdSortReverse: return "Sorted Reverse Chronologically";
    case kCmdSortLowToHigh: return "Sorted Low to High";
    case kCmdSortHighToLow: return "Sorted High to Low";
    case kCmdSortCheckNumber: return "Sorted by Check Number";
    case kCmdSortType: return "Sorted by Type";
    case kCmdSortComments: return "Sorted by Comments";
    default: return "";
  }
}
