/*
 * Checks which menu items and toolbar buttons a command mode covers, whether it turns them on or
 * off, and which tooltip belongs to a button's number.
 */
#include "ui/commandstate.h"

#include <gtest/gtest.h>

TEST(CommandState, GroupsAndTooltips) {
  CommandGroup selection = CommandsOfMode(SelectionCommandsOff);
  EXPECT_FALSE(selection.enable);
  EXPECT_EQ(selection.menuItems, (std::vector<int>{28, 25, 21, 23}));
  EXPECT_EQ(selection.toolbarButtons, (std::vector<int>{21, 23}));
  CommandGroup account = CommandsOfMode(AccountCommandsOn);
  EXPECT_TRUE(account.enable);
  EXPECT_EQ(account.menuItems.size(), 18u);
  EXPECT_EQ(account.toolbarButtons, (std::vector<int>{41, 66, 72, 73, 74, 60, 61}));
  EXPECT_EQ(ToolTipText(73), "Sort Reverse Chronologically");
  EXPECT_EQ(ToolTipText(50), "Help");
  // 25 is among the selection's menu items but not its toolbar buttons, and gets the fallback
  // text.
  EXPECT_EQ(ToolTipText(25), "Invalid Button Index");
  EXPECT_EQ(ToolTipText(0), "Invalid Button Index");
}
