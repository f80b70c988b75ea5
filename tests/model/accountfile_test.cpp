/*
 * Checks how account files are written, read back and replaced on disk. The write tests compare
 * exact bytes; the read tests feed hand-made bytes through ReadText or ReadFile, which gather all
 * that ReadAccountFile hands back into one ReadResult, with a ScriptedUser answering its
 * questions. The last group saves through SafeFileWriter or WriteAccountFile and checks that a
 * save either replaces the file whole or leaves the old one, with no temporary file behind. Each
 * test works in a ScratchFolder of its own.
 */
#include "model/accountfile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "model/filestamp.h"
#include "model/safefile.h"
#include "tests/model/testsupport.h"

namespace {

struct ReadResult {
  int answer = 0;
  int32_t startingBalance = 0;
  // Starts at a value that is neither yes nor no, so a 0 found later must have come from the
  // reader.
  int32_t passwordProtected = -1;
  std::string password;
  std::vector<std::string> lines;  // entries in list order
  std::vector<std::string> messages;
};

ReadResult ReadFile(const std::string& path, ScriptedUser& user) {
  ReadResult result;
  DLL<Entry> entries;
  char password[15] = "stale";
  result.answer = ReadAccountFile(user, path, entries, result.startingBalance, password, result.passwordProtected);
  result.password = password;
  // The entries are turned back into text, so a whole list can be compared at once and a failure
  // prints readable lines.
  result.lines = Lines(entries);
  result.messages = user.messages;
  return result;
}

// For files that need no password or particular reply: the user is a fresh one with nothing
// scripted.
ReadResult ReadText(const std::string& bytes) {
  ScratchFolder folder;
  WriteBytes(folder.File("a.tly"), bytes);
  ScriptedUser user;
  return ReadFile(folder.File("a.tly"), user);
}

const char kErrorMessage[] = "Error: Error Reading File";

}  // namespace

TEST(AccountFileWrite, ByteExactLines) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "2500"));
  Append(entries, MakeEntry(1, kCheck, "1234", "3", "7", "1998", "Grocery Store", "4512"));
  Append(entries, MakeEntry(0, kOtherDebit, "", "1", "2", "2001", "", "7"));
  // 555 is no known type and is written as the word Unknown, so the number itself is not kept in
  // the file.
  Append(entries, MakeEntry(1, 555, "9", "1", "2", "2001", "x", "1"));
  ASSERT_EQ(WriteAccountFile(folder.File("a.tly"), entries, -2500, "", 0), 1);
  // A line holds check number, month, day, year, the comment's length, the comment, the cleared
  // word, the type word and the amount, then a space before the line end. The length lets a
  // comment contain spaces: "Grocery Store" is 13. An empty field still keeps its separator, so a
  // missing check number starts the line with a space and an empty comment leaves two spaces after
  // its 0.
  EXPECT_EQ(ReadBytes(folder.File("a.tly")),
            "tallory\r\r\n"
            "-2500\r\r\n"
            "none 3 15 1998 6 Salary UnCleared Deposit 2500 \r\r\n"
            "1234 3 7 1998 13 Grocery Store Cleared Check 4512 \r\r\n"
            " 1 2 2001 0  UnCleared OtherDebit 7 \r\r\n"
            "9 1 2 2001 1 x Cleared Unknown 1 \r\r\n");

  DLL<Entry> none;
  ASSERT_EQ(WriteAccountFile(folder.File("empty.tly"), none, 0, "", 0), 1);
  EXPECT_EQ(ReadBytes(folder.File("empty.tly")), "tallory\r\r\n0\r\r\n");
  EXPECT_EQ(folder.Names().size(), 2u) << "no temporary file is left behind";
}

TEST(AccountFileRead, ReadsBackReversedWithEveryFieldAndLineEnding) {
  // "Rent for May" has spaces inside, so only its length of 12 tells the reader where the cleared
  // word begins.
  const std::string body =
      "none 3 15 1998 12 Rent for May UnCleared Deposit 2500 \n"
      " 1 2 2001 0  Cleared OtherDebit 7 \n";
  for (const char* lineEnd : {"\r\r\n", "\r\n", "\n"}) {
    std::string text = "tallory\n-2500\n" + body;
    std::string converted;
    // Swaps each '\n' for the line end under test, so the three rounds differ in nothing else.
    for (char c : text) converted += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    ReadResult result = ReadText(converted);
    ASSERT_EQ(result.answer, 1) << lineEnd;
    EXPECT_EQ(result.startingBalance, -2500);
    EXPECT_EQ(result.passwordProtected, 0);
    // The last line of the file comes first in the list. Code that needs the file's order has to
    // turn the list round.
    EXPECT_EQ(result.lines, (std::vector<std::string>{" 1 2 2001 0  Cleared OtherDebit 7",
                                                      "none 3 15 1998 12 Rent for May UnCleared Deposit 2500"}));
  }
}

TEST(AccountFileRead, DamagedOrHandEditedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    int answer;
    std::vector<std::string> lines;
    int32_t startingBalance;
  };
  // The line is 33 characters and 200 zeros. Its first 149 characters still hold 116 zeros, which
  // the amount's width then cuts to the 19 expected below. The rest of the line must be skipped,
  // not read as another entry.
  const std::string longLine = "1 2 3 1998 5 hello Cleared Check " + std::string(200, '0');
  // Most damage is tolerated: fields are cut to their widths (9 for the check number, 2, 2 and 4
  // for the date, 30 for the comment, 19 for the amount), and words that do not match exactly
  // become UnCleared or Unknown. A length of 99 takes the 29 characters left on the line as the
  // comment, so nothing remains for the words and the amount. A balance out of range stops at the
  // limit, but an amount beyond 32 bits refuses the whole file.
  const Case cases[] = {
      {"empty file", "", 0, {}, 0},
      {"binary garbage", std::string("\x00\xff\x13garbage\x01", 12), 0, {}, 0},
      {"other marker", "tallorx\n100\n", 0, {}, 0},
      {"marker only", "tallory", 1, {}, 0},
      {"marker and balance without line end", "tallory\n-77", 1, {}, -77},
      {"last entry without line end is read", "tallory\n0\n1 2 3 1998 0  Cleared Check 5 \n2 2 3 1998 0  Cleared Check 6",
       1, {"2 2 3 1998 0  Cleared Check 6", "1 2 3 1998 0  Cleared Check 5"}, 0},
      {"empty lines at the end are no entries", "tallory\n0\n1 2 3 1998 0  Cleared Check 5 \n\n\r\r\n", 1,
       {"1 2 3 1998 0  Cleared Check 5"}, 0},
      {"comment longer than the line", "tallory\n0\nnone 3 15 1998 99 Salary UnCleared Deposit 2500\n", 1,
       {"none 3 15 1998 29 Salary UnCleared Deposit 2500 UnCleared Unknown "}, 0},
      {"negative comment length", "tallory\n0\nnone 3 15 1998 -5 Cleared Deposit 2500\n", 1,
       {"none 3 15 1998 0  UnCleared Deposit 2500"}, 0},
      {"comment length not a number", "tallory\n0\nnone 3 15 1998 abc Cleared Deposit 2500\n", 1,
       {"none 3 15 1998 0  UnCleared Deposit 2500"}, 0},
      {"fields cut to their widths", "tallory\n0\n123456789012 123 456 199812 3 abc Cleared Check 00000000000000012345678\n",
       1, {"123456789 12 45 1998 3 abc Cleared Check 0000000000000001234"}, 0},
      {"comment cut to thirty", "tallory\n0\n1 2 3 1998 40 " + std::string(40, 'c') + " Cleared Check 5\n", 1,
       {"1 2 3 1998 30 " + std::string(30, 'c') + " Cleared Check 5"}, 0},
      {"over-long line: first 149 characters", "tallory\n0\n" + longLine + "\n1 1 1 1999 0  Cleared Check 9\n", 1,
       {"1 1 1 1999 0  Cleared Check 9", "1 2 3 1998 5 hello Cleared Check " + std::string(19, '0')}, 0},
      {"short line", "tallory\n5\n77\n", 1, {"77    0  UnCleared Unknown "}, 5},
      {"unknown and mis-cased words", "tallory\n0\n1 2 3 1998 0  cleared check 5\n1 2 3 1998 0  CLEARED Deposit 6\n", 1,
       {"1 2 3 1998 0  UnCleared Deposit 6", "1 2 3 1998 0  UnCleared Unknown 5"}, 0},
      {"control characters dropped", "tallory\n0\n1\x04 2 3 1998 5 a\tb\x01" "c Cleared Check 5\x7f\n", 1,
       {"1 2 3 1998 3 abc Cleared Check 5"}, 0},
      {"out-of-range balance reads at the limit", "tallory\n-99999999999999\n", 1, {}, INT32_MIN},
      {"amounts at the 32-bit limits", "tallory\n0\n1 1 1 1999 0  Cleared Check 2147483647\n1 1 1 1999 0  Cleared Check -2147483648\n",
       1, {"1 1 1 1999 0  Cleared Check -2147483648", "1 1 1 1999 0  Cleared Check 2147483647"}, 0},
      {"amount beyond 32 bits", "tallory\n7\n1 1 1 1999 0  Cleared Check 5\n1 1 1 1999 0  Cleared Deposit 2147483648\n", 0, {}, 0},
      {"amount cut to its width still beyond", "tallory\n0\n1 1 1 1999 0  Cleared Check -99999999999999999999999\n", 0, {}, 0},
  };
  for (const Case& c : cases) {
    ReadResult result = ReadText(c.bytes);
    EXPECT_EQ(result.answer, c.answer) << c.name;
    EXPECT_EQ(result.lines, c.lines) << c.name;
    // After a refusal this stays 0 even where the file gave 7: neither the balance nor the entries
    // already parsed are handed over.
    EXPECT_EQ(result.startingBalance, c.startingBalance) << c.name;
    // A refusal brings exactly one message, and a file that was read with repairs brings none.
    EXPECT_EQ(result.messages, c.answer ? std::vector<std::string>{} : std::vector<std::string>{kErrorMessage})
        << c.name;
  }
}

TEST(AccountFileRead, EmptyLineBeforeTheEndAsksWhetherToReadOn) {
  const std::string first = "1 2 3 1998 0  Cleared Check 5";
  const std::string second = "2 2 3 1998 0  Cleared Check 6";
  const std::string third = "3 2 3 1998 0  Cleared Check 7";
  struct Case {
    const char* name;
    std::string body;  // after the marker and the balance
    bool yes;
    std::vector<std::string> lines;
    std::string question;  // empty: none asked
  };
  const Case cases[] = {
      {"read on", first + "\n\n" + second + "\n", true, {second, first},
       "Line 4 of a.tly is empty, but 1 more line follows it.\n\nRead on past the empty line? No opens only the 1 "
       "entry before it."},
      {"only the entries before it", first + "\n\n" + second + "\n", false, {first}, "Line 4 of a.tly"},
      {"later empty lines skipped, last line without its end", first + "\n\r\r\n" + second + "\n\n\n" + third, true,
       {third, second, first}, "but 2 more lines follow it"},
      {"empty line right after the balance", "\n" + first + "\n\n" + second + "\n", false, {},
       "Line 3 of a.tly is empty, but 2 more lines follow it.\n\nRead on past the empty line? No opens only the 0 "
       "entries before it."},
      {"only empty lines follow", first + "\n\n\n", false, {first}, ""},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("a.tly"), "tallory\n-9\n" + c.body);
    ScriptedUser user;
    // One answer settles the whole file: later empty lines are passed over without asking again.
    user.yes = c.yes;
    ReadResult result = ReadFile(folder.File("a.tly"), user);
    EXPECT_EQ(result.answer, 1) << c.name;
    EXPECT_EQ(result.startingBalance, -9) << c.name;
    EXPECT_EQ(result.lines, c.lines) << c.name;
    // An ASSERT, because the next step takes questions[0], which must exist.
    ASSERT_EQ(user.questions.size(), c.question.empty() ? 0u : 1u) << c.name;
    if (!c.question.empty()) {
      // The expected text may be just a part of the question, which lets some cases name only the
      // piece they are about.
      EXPECT_NE(user.questions[0].find(c.question), std::string::npos) << user.questions[0];
    }
  }
}

// The stamp a read gives is that of every byte of the file, those the parse
// never needed included, as reading the file again would give.
TEST(AccountFileRead, GivesTheStampOfTheBytesItRead) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  ASSERT_EQ(WriteAccountFile(folder.File("protected.tly"), entries, 5, "Secret1", 1), 1);
  // An empty second column means that the file is already there, written above with its password.
  // The others put bytes where a parser could stop early: a long run of empty lines, an entry
  // after an empty line, text after the protected content.
  const std::string files[][2] = {
      {"plain.tly", "tallory\r\r\n5\r\r\n1 2 3 1998 0  Cleared Check 5 \r\r\n"},
      {"unended.tly", "tallory\n5\n\n1 2 3 1998 0  Cleared Check 5"},
      {"large.tly", "tallory\n5\n" + std::string(200000, '\n')},
      {"protected.tly", ""},
      {"protected-trailing.tly", ReadBytes(folder.File("protected.tly")) + "\r\r\nafter the end"},
  };
  for (const auto& file : files) {
    const std::string path = folder.File(file[0]);
    if (!file[1].empty()) WriteBytes(path, file[1]);
    ScriptedUser user;
    user.typed = {"Secret1"};
    DLL<Entry> read;
    int32_t balance = 0, isProtected = 0;
    char password[15] = "";
    FileStamp stamp;
    ASSERT_EQ(ReadAccountFile(user, path, read, balance, password, isProtected, nullptr, &stamp), 1) << file[0];
    // Computed from the file on its own, after the read, so a stamp that covered only the parsed
    // part would differ in size or hash.
    const FileStamp again = StampOfFile(path);
    EXPECT_TRUE(stamp.exists) << file[0];
    EXPECT_EQ(stamp.size, again.size) << file[0];
    EXPECT_EQ(stamp.hash, again.hash) << file[0];
  }
}

TEST(AccountFileRead, MissingFileIsReported) {
  ScratchFolder folder;
  ScriptedUser user;
  ReadResult result = ReadFile(folder.File("nothing.tly"), user);
  EXPECT_EQ(result.answer, 0);
  // A file that does not exist gives the same message as one that cannot be understood.
  EXPECT_EQ(result.messages, std::vector<std::string>{kErrorMessage});
}

TEST(AccountFileWrite, FailureLeavesTheOldFile) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "1", "1", "1", "2000", "", "100"));
  EXPECT_EQ(WriteAccountFile(folder.File("no such folder/a.tly"), entries, 0, "", 0), 0);

  // A folder standing where the file goes cannot be replaced.
  std::filesystem::create_directory(folder.File("taken.tly"));
  EXPECT_EQ(WriteAccountFile(folder.File("taken.tly"), entries, 0, "", 0), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.tly")));
  // Comparing the full listing also shows that the failed save into the missing folder did not
  // create that folder.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken.tly"}) << "the temporary file is removed";

  WriteBytes(folder.File("old.tly"), "tallory\r\r\n5\r\r\n");
  // The counterpart to the failures: an ordinary save over an old file replaces all of it, balance
  // and entries.
  ASSERT_EQ(WriteAccountFile(folder.File("old.tly"), entries, 7, "", 0), 1);
  EXPECT_EQ(ReadBytes(folder.File("old.tly")), "tallory\r\r\n7\r\r\n1 1 1 2000 0  Cleared Check 100 \r\r\n");
}

TEST(SafeFileWriterTest, UncommittedWriteChangesNothing) {
  ScratchFolder folder;
  WriteBytes(folder.File("a.tly"), "before");
  {
    // The inner block ends the writer's life without a commit before the checks run. Outside it,
    // they would look at the folder while the temporary file could still be there.
    SafeFileWriter writer(folder.File("a.tly"));
    writer.Write(std::string(200000, 'x'));
  }
  EXPECT_EQ(ReadBytes(folder.File("a.tly")), "before");
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(SafeFileWriterTest, SavesIntoAPathOfTheLongestLength) {
#ifdef _WIN32
  const size_t longest = 259;  // MAX_PATH with its terminator
#else
  const size_t longest = 4095;
#endif
  ScratchFolder folder;
  std::string path = folder.File("");
  // File("") ends in the separator, so it serves both as the starting path and as the source of
  // the platform's separator.
  const char separator = path.back();
  // Folders until a short file name makes the path exactly as long as allowed.
  while (longest - path.size() > 14) {
    // Keeping 6 back leaves room for the separator and at least 5 characters, enough for "a.tly".
    // With 60 left, the folder takes 54 and its separator 1, leaving 5; with 115 left it takes 100
    // and 1, leaving 14, which ends the loop.
    size_t name = std::min<size_t>(100, longest - path.size() - 6);
    path += std::string(name, 'd') + separator;
    ASSERT_TRUE(std::filesystem::create_directory(path));
  }
  path += std::string(longest - path.size() - 4, 'a') + ".tly";
  ASSERT_EQ(path.size(), longest);
  DLL<Entry> entries;
  EXPECT_EQ(WriteAccountFile(path, entries, 5, "", 0), 1) << "the temporary file must fit too";
  // The first save creates the file and this one replaces it, so both ways have to cope with the
  // full length.
  EXPECT_EQ(WriteAccountFile(path, entries, 7, "", 0), 1);
}

TEST(SafeFileWriterTest, RefusesAReadOnlyFileAndKeepsIt) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  std::string path = folder.File("locked.tly");
  WriteBytes(path, "tallory\r\r\n5\r\r\n");
  // On POSIX systems a rename over a read-only file succeeds if the folder is writable, so the
  // writer has to look at the file's own permission to refuse.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  DLL<Entry> entries;
  EXPECT_EQ(WriteAccountFile(path, entries, 7, "", 0), 0);
  EXPECT_EQ(ReadBytes(path), "tallory\r\r\n5\r\r\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none) << "still read-only";
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.tly"}) << "no temporary file is left";
  // With the permission back the same save works, which shows that nothing else stood in its way.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(WriteAccountFile(path, entries, 7, "", 0), 1);
}

#ifndef _WIN32
TEST(SafeFileWriterTest, KeepsTheOldFilesMode) {
  ScratchFolder folder;
  WriteBytes(folder.File("shared.tly"), "tallory\r\r\n5\r\r\n");
  // Sets the mode outright, so the umask has no say in it. Replacing a file by a new one would
  // bring the new one's mode, so the writer must carry the old mode over.
  ASSERT_EQ(chmod(folder.File("shared.tly").c_str(), 0644), 0);
  DLL<Entry> entries;
  ASSERT_EQ(WriteAccountFile(folder.File("shared.tly"), entries, 7, "", 0), 1);
  struct stat saved;
  ASSERT_EQ(stat(folder.File("shared.tly").c_str(), &saved), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(saved.st_mode & 07777, 0644u);
}
#endif
