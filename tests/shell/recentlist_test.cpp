/*
 * Takes a list of recently opened files through loading, adding, removing and saving, against the
 * exact bytes of Recent.ini. Each record is two lines, a name and then a path. One list serves the
 * whole test, so each step starts from what the step before left.
 */
#include "shell/recentlist.h"

#include <gtest/gtest.h>

#include "tests/model/testsupport.h"

TEST(RecentFiles, FileRoundTripAndListRules) {
  ScratchFolder folder;
  WriteBytes(folder.File("Recent.ini"), "a.tly\r\nC:\\A.TLY\r\nb.tly\r\nC:\\b.tly\r\nc.tly\nC:\\c.tly\n");
  DLL<Recent> recent;
  LoadRecentFiles(folder.File(""), recent);
  ASSERT_EQ(recent.count, 3);
  EXPECT_STREQ(recent.Get(2).path, "C:\\b.tly");

  // Paths match regardless of letter case, and the new spelling replaces the old one.
  AddRecentFile(recent, "b.tly", "c:\\B.tly");  // the second moves to the front
  EXPECT_EQ(recent.count, 3);
  EXPECT_STREQ(recent.Get(1).path, "c:\\B.tly");
  EXPECT_STREQ(recent.Get(2).path, "C:\\A.TLY");
  AddRecentFile(recent, "b.tly", "C:\\b.TLY");  // already first: unchanged
  EXPECT_STREQ(recent.Get(1).path, "c:\\B.tly");
  AddRecentFile(recent, "d.tly", "C:\\d.tly");  // a fourth drops the oldest
  EXPECT_EQ(recent.count, 3);
  EXPECT_STREQ(recent.Get(3).path, "C:\\A.TLY");
  // The list is d, b, a here, so b goes.
  RemoveRecentFile(recent, 2);
  EXPECT_EQ(recent.count, 2);
  EXPECT_EQ(RecentMenuText("C:\\Tom & Ann\\R&D.tly"), "C:\\Tom && Ann\\R&&D.tly");

  SaveRecentFiles(folder.File(""), recent);
  EXPECT_EQ(recent.count, 0);
  EXPECT_EQ(ReadBytes(folder.File("Recent.ini")), "d.tly\r\nC:\\d.tly\r\na.tly\r\nC:\\A.TLY\r\n");

  WriteBytes(folder.File("Recent.ini"), "a.tly\r\nC:\\a.tly\r\n\r\n");
  // Saving emptied the list, so this count comes from the file alone.
  LoadRecentFiles(folder.File(""), recent);
  ASSERT_EQ(recent.count, 1) << "a blank line is no record";
  SaveRecentFiles(folder.File(""), recent);
  EXPECT_EQ(ReadBytes(folder.File("Recent.ini")), "a.tly\r\nC:\\a.tly\r\n");

  WriteBytes(folder.File("Recent.ini"), "t\r\n" + std::string(300, 'p') + "\r\n");
  LoadRecentFiles(folder.File(""), recent);
  EXPECT_EQ(recent.count, 0) << "an over-long path ends the reading";
}
