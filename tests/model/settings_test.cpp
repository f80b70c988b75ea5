/*
 * Writes settings and remembered comments to a scratch folder, reads them back, and checks the
 * exact bytes on disk as well as the values that come out of short or damaged files. LoadFrom runs
 * the reader and copies its comment list into a vector, while Flags squeezes the flags, mode and
 * colour into one short string, so an expected result fits on a line. Fields outside that string
 * are compared by themselves. ScratchFolder deletes its folder when it goes out of scope, so
 * loading has to happen before then.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

#include "tests/model/testsupport.h"

namespace {

struct Loaded {
  Settings settings;
  std::vector<std::string> comments;
};

// An empty name makes File return the folder with a closing separator, so LoadSettings gets a
// folder and picks the file in it by itself. The list counts from 1, hence the loop's bounds.
Loaded LoadFrom(ScratchFolder& folder) {
  Loaded loaded;
  DLL<Comments> comments;
  LoadSettings(folder.File(""), loaded.settings, comments);
  for (int32_t i = 1; i <= comments.count; ++i) loaded.comments.push_back(comments.Get(i).text);
  return loaded;
}

// Gives three groups: the print flags, then mode and colour, then the cleared defaults in order,
// as in "101 23 1010101". backupsKept and startInComment are not part of it.
std::string Flags(const Settings& s) {
  std::string text = std::to_string(s.printGrayBackground) + std::to_string(s.printHeadingInformation) +
                     std::to_string(s.printBlueHeadings) + " " + std::to_string(s.displayMode) +
                     std::to_string(s.headingColour) + " ";
  for (int32_t flag : s.clearedDefault) text += std::to_string(flag);
  return text;
}

}  // namespace

TEST(SettingsFile, FirstRunWritesTheDefaults) {
  ScratchFolder folder;
  Loaded loaded = LoadFrom(folder);
  EXPECT_EQ(Flags(loaded.settings), "000 11 0000000");
  DLL<Comments> comments;
  for (const char* text : {"Rent", "Groceries", "Paycheck", "Interest"})
    comments.InsertAfter(comments.count, MakeComment(text));
  SaveSettings(folder.File(""), loaded.settings, comments);
  // Saving empties the list it is given, so a caller who still needs the comments must copy them
  // first.
  EXPECT_EQ(comments.count, 0);
  EXPECT_EQ(ReadBytes(folder.File("Comments.ini")),
            "0 0 0 \r\n1 1 0 0 0 0 0 0 0 10 0\r\nRent\r\nGroceries\r\nPaycheck\r\nInterest\r\n");
  Loaded again = LoadFrom(folder);
  EXPECT_EQ(again.comments, (std::vector<std::string>{"Rent", "Groceries", "Paycheck", "Interest"}));
}

TEST(SettingsFile, ReadsWhatItCanOfDamagedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string flags;
    std::vector<std::string> comments;
  };
  // Values a file lacks take fallbacks that differ from a first run: mode 3, colour 4 and 0111111,
  // not 11 and 0000000. "3 2" supplies mode and colour, so only the third group falls back. In "9
  // 9 x 1" both nines are refused, which gives 34, while x reads as 0.
  const Case cases[] = {
      {"two values on line 2", "1 0 1 \n3 2\n", "101 32 0111111", {}},
      {"empty first line", "\n2 3 1 0 1 0 1 0 1\nA\n", "010 23 1010101", {"A"}},
      {"odd characters read as fallbacks", "x y z\n9 9 x 1\n", "000 34 0111111", {}},
      {"long comment splits after thirty", "0 0 0\n1 1 0 0 0 0 0 0 0\n" + std::string(30, 'a') + "Xbcde\n", "000 11 0000000",
       {std::string(30, 'a'), "bcde"}},
      {"comment without line end is dropped", "0 0 0\n1 1 0 0 0 0 0 0 0\nRent\nGas", "000 11 0000000", {"Rent"}},
      {"empty comment line", "0 0 0\n1 1 0 0 0 0 0 0 0\n\nRent\r\n", "000 11 0000000", {"Rent"}},
      {"control characters dropped, as from a pasted entry", "0 0 0\n1 1 0 0 0 0 0 0 0\nRent\tMay\n\x7f\x01\nGas\n",
       "000 11 0000000", {"RentMay", "Gas"}},
      {"thirty characters and CR LF", "0 0 0\r\n1 1 0 0 0 0 0 0 0\r\n" + std::string(30, 'a') + "\r\nRent\r\n",
       "000 11 0000000", {std::string(30, 'a'), "Rent"}},
      {"no second line: the writer's mode and colour", "1 0 1 \r\n", "101 34 0111111", {}},
      {"over-long first line ends the reading", std::string(150, '1') + "\n1 1\nRent\n", "010 34 0111111", {}},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("Comments.ini"), c.bytes);
    Loaded loaded = LoadFrom(folder);
    EXPECT_EQ(Flags(loaded.settings), c.flags) << c.name;
    EXPECT_EQ(loaded.comments, c.comments) << c.name;
  }
}

TEST(SettingsFile, FallsBackToTalloryCfgAndWritesCommentsIni) {
  ScratchFolder folder;
  WriteBytes(folder.File("Tallory.cfg"), "1 1 1 \r\n2 3 1 1 1 1 1 1 1\r\nOld\r\n");
  Loaded loaded = LoadFrom(folder);
  EXPECT_EQ(Flags(loaded.settings), "111 23 1111111");
  DLL<Comments> comments;
  comments.InsertAfter(0, MakeComment("Old"));
  loaded.settings.displayMode = 0;  // a file that supplied none is written with the fallbacks
  loaded.settings.headingColour = 0;
  SaveSettings(folder.File(""), loaded.settings, comments);
  // Only Tallory.cfg was there to read, yet the save goes to Comments.ini; the zeros set above go
  // out as 3 and 4.
  EXPECT_EQ(ReadBytes(folder.File("Comments.ini")), "1 1 1 \r\n3 4 1 1 1 1 1 1 1 10 0\r\nOld\r\n");
}

// The number of backups kept follows the nine values of the second line,
// where an older copy, which reads nine, never looks.
TEST(SettingsFile, BackupsKeptFollowTheSecondLinesValues) {
  // Kept counts run from 0 to 99: 0 is a real value, while 100 and -5 give 10. After a refused or
  // empty tenth value the eleventh is not used, so "100 1" leaves startInComment at 0.
  const struct {
    const char* line2;
    int32_t kept;
    int32_t startInComment = 0;
  } cases[] = {
      {"2 3 1 0 1 0 1 0 1 25", 25}, {"2 3 1 0 1 0 1 0 1 0", 0},   {"2 3 1 0 1 0 1 0 1 7x", 7},
      {"2 3 1 0 1 0 1 0 1", 10},    {"2 3 1 0 1 0 1 0 1 100", 10}, {"2 3 1 0 1 0 1 0 1 -5", 10},
      {"2 3 1 0 1 0 1 0 1 99", 99}, {"2 3", 10},
      {"2 3 1 0 1 0 1 0 1 25 1", 25, 1}, {"2 3 1 0 1 0 1 0 1 7 1", 7, 1}, {"2 3 1 0 1 0 1 0 1 25 0", 25, 0},
      {"2 3 1 0 1 0 1 0 1  1", 10, 0},   {"2 3 1 0 1 0 1 0 1 100 1", 10, 0},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("Comments.ini"), std::string("1 0 1 \r\n") + c.line2 + "\r\nRent\r\n");
    Loaded loaded = LoadFrom(folder);
    EXPECT_EQ(loaded.settings.backupsKept, c.kept) << c.line2;
    EXPECT_EQ(loaded.settings.startInComment, c.startInComment) << c.line2;
    EXPECT_EQ(loaded.comments, std::vector<std::string>{"Rent"}) << c.line2;
    // Nine one-digit values and eight spaces make 17 characters; the shorter "2 3" would get
    // fallback flags instead.
    if (std::string(c.line2).size() >= 17) {
      EXPECT_EQ(Flags(loaded.settings), "101 23 1010101") << c.line2;
    }
  }
  ScratchFolder folder;
  Settings settings;
  settings.backupsKept = 42;
  settings.startInComment = 1;
  DLL<Comments> comments;
  SaveSettings(folder.File(""), settings, comments);
  EXPECT_EQ(ReadBytes(folder.File("Comments.ini")), "0 0 0 \r\n1 1 0 0 0 0 0 0 0 42 1\r\n");
  EXPECT_EQ(LoadFrom(folder).settings.backupsKept, 42);
  EXPECT_EQ(LoadFrom(folder).settings.startInComment, 1);
}
