// Which document commands are available, and the toolbar's buttons: rules
// shared by the menus and the toolbar.
#pragma once

#include <string>
#include <vector>

enum MenuStateMode { AccountCommandsOn, AccountCommandsOff, SelectionCommandsOn, SelectionCommandsOff };

struct CommandGroup {
  std::vector<int> menuItems;
  std::vector<int> toolbarButtons;
  bool enable;
};

// The items and buttons that SetMenuState changes for a mode.
CommandGroup CommandsOfMode(MenuStateMode mode);

struct ToolbarButton {
  int command;  // 0 for a separator
  int image;
  const char* tooltip;
};
extern const ToolbarButton kToolbarButtons[21];

// "Invalid Button Index" for a command that has no button.
std::string ToolTipText(int command);

const char* SortStatusText(int sortMode);
