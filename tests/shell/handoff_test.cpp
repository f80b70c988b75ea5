/*
 * Checks which paths count as plain and absolute, how a list of paths is packed into one block and
 * read back, and where preferences are kept. A block is the paths in turn, each ended by a NUL,
 * and every path in it has to pass the plain path check on reading. The preference folder depends
 * on the same limits: a registered data folder is used only for the installed copy, and otherwise
 * the start folder stands.
 */
#include "shell/handoff.h"

#include <gtest/gtest.h>

#include "shell/preferencefolder.h"
#include "shell/windowspath.h"

TEST(WindowsPath, OnlyPlainFullPathsPass) {
  // Three characters of root plus the rest make exactly kMaxPlainPath, the longest path accepted;
  // one more letter is refused below.
  const std::string longest = "C:\\" + std::string(kMaxPlainPath - 3, 'a');
  struct Case {
    std::string path;
    bool plain;
  } cases[] = {
      {"C:\\Accounts\\house.tly", true},
      {"c:/accounts/house account.tly", true},
      {"\\\\server\\share\\house.tly", true},
      {"Z:\\tmp\\house.tly", true},
      {"z:\\tmp\\house.tly", true},
      {"1:\\house.tly", false},
      {"\\\\ser:ver\\share", false},
      {longest, true},
      {"C:\\", true},
      {longest + "a", false},
      {"", false},
      {"C:", false},
      {"C:house.tly", false},          // relative to the drive's current folder
      {"house.tly", false},
      {"\\Accounts\\house.tly", false},  // relative to the current drive
      {"..\\house.tly", false},
      {"\\\\?\\C:\\house.tly", false},  // device namespaces
      {"\\\\.\\COM1", false},
      {"\\\\server", false},
      {"\\\\server\\", false},
      {"\\\\\\share", false},
      {"C:\\house.tly:hidden", false},  // a stream
      {"C:\\house*.tly", false},
      {"C:\\ho\"use.tly", false},
      {std::string("C:\\ho\nuse.tly"), false},
      {std::string("C:\\ho\x01use.tly"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainAbsolutePath(c.path), c.plain) << c.path;
}

TEST(HandOff, BlockReadsBackAsWritten) {
  // The stale entry shows that reading replaces the list and does not add to it.
  std::vector<std::string> paths = {"C:\\Accounts\\house.tly", "\\\\nas\\home\\car loan.tly"}, read = {"stale"};
  std::string block = HandOffBlock(paths);
  ASSERT_EQ(ReadHandOff(kHandOffKind, block.data(), block.size(), read), 1);
  EXPECT_EQ(read, paths);
  // A start without files hands over an empty block: the frame only comes forward.
  ASSERT_EQ(ReadHandOff(kHandOffKind, nullptr, 0, read), 1);
  EXPECT_TRUE(read.empty());
}

TEST(HandOff, AnyFlawRefusesTheWholeBlock) {
  // Valid by itself, this path leads most of the blocks below. The list must still come back
  // empty, so a good path ahead of a bad one is not kept.
  const std::string good = std::string("C:\\a.tly") + '\0';
  struct Case {
    const char* why;
    uint64_t kind;
    std::string block;
  } cases[] = {
      {"another kind", kHandOffKind + 1, good},
      {"no final NUL", kHandOffKind, good + "C:\\b.tly"},
      {"an empty path", kHandOffKind, good + '\0'},
      {"a relative path", kHandOffKind, good + "b.tly" + '\0'},
      {"a device", kHandOffKind, good + "\\\\.\\COM1" + '\0'},
      {"too long", kHandOffKind, std::string(kMaxHandOffBytes - 1, 'a') + '\0' + good},
  };
  for (const Case& c : cases) {
    std::vector<std::string> read = {"stale"};
    EXPECT_EQ(ReadHandOff(c.kind, c.block.data(), c.block.size(), read), 0) << c.why;
    EXPECT_TRUE(read.empty()) << c.why;
  }
  std::vector<std::string> read;
  // A null block is accepted only with size 0, as for a start without files; with a size of 4 it
  // is refused.
  EXPECT_EQ(ReadHandOff(kHandOffKind, nullptr, 4, read), 0);
}

TEST(HandOff, BlockFillsUpToTheLimit) {
  // 256 bytes a path with its NUL: the limit holds a whole number of them.
  std::vector<std::string> paths(kMaxHandOffBytes / 256 + 1, "C:\\" + std::string(252, 'a'));
  std::string block = HandOffBlock(paths);
  EXPECT_EQ(block.size(), kMaxHandOffBytes);
  std::vector<std::string> read;
  ASSERT_EQ(ReadHandOff(kHandOffKind, block.data(), block.size(), read), 1);
  EXPECT_EQ(read.size(), kMaxHandOffBytes / 256);
}

TEST(PreferenceFolder, InstalledCopyUsesTheRegisteredDataFolder) {
  const std::string start = "C:\\Users\\ann\\Desktop\\", program = "C:\\Users\\ann\\AppData\\Local\\Programs\\Tallory 95";
  const std::string data = "C:\\Users\\ann\\Documents\\Tallory 95";
  struct Case {
    const char* why;
    std::string program, install, data, folder;
  } cases[] = {
      {"installed", program, program, data, data + "\\"},
      {"letter case and separators", program + "\\", "c:\\users\\ANN\\appdata\\local\\programs\\tallory 95\\",
       data + "\\", data + "\\"},
      {"forward slashes", program + "/", program, "D:/Data/", "D:/Data\\"},
      {"a drive's root", program, program, "E:\\", "E:\\"},
      {"a copy elsewhere (the zip)", "D:\\Tools\\Tallory", program, data, start},
      {"nothing registered", program, "", "", start},
      {"no data folder", program, program, "", start},
      {"a relative data folder", program, program, "Tallory 95", start},
      {"a data folder with no room for a file", program, program, "C:\\" + std::string(kMaxPlainPath - 15, 'd'),
       start},
      {"a device as data folder", program, program, "\\\\.\\PhysicalDrive0", start},
  };
  // The folder returned ends in exactly one backslash: "E:\" gains none, and "D:/Data/" becomes
  // "D:/Data\" with its inner slash kept. The install folder is matched without regard to letter
  // case, slash direction or a trailing separator.
  for (const Case& c : cases) {
    PreferencePlace place = ChoosePreferencePlace(start, c.program, c.install, c.data);
    EXPECT_EQ(place.folder, c.folder) << c.why;
    EXPECT_EQ(place.installed, c.folder != start) << c.why;
  }
  // This is the longest data folder accepted: 3 + kMaxPlainPath - 16 characters and a backslash
  // leave room for a 12-character file name. The refused case above is one longer.
  EXPECT_EQ(ChoosePreferencePlace(start, program, program, "C:\\" + std::string(kMaxPlainPath - 16, 'd')).folder,
            "C:\\" + std::string(kMaxPlainPath - 16, 'd') + "\\");
}
