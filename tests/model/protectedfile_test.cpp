// Password-protected account files: what they reveal, and what they refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "model/accountfile.h"
#include "model/keycache.h"
#include "model/protectedlines.h"
#include "tests/model/testsupport.h"

namespace {

// Writes account files under a password, damages or copies their lines, and checks what reading
// them back gives. The suite's fixture writes one file and keeps its bytes; the tests split those
// into lines, rebuild altered files with Join and pass them to Open, which gathers every result of
// one read in an Opened. A refused file must leave no entries and no password behind, and give
// exactly one error message. The last tests go below whole files, to single sealed lines and to
// the cache of derived keys.
const char kPassword[] = "Secret1";

// The caller owns the list. The committed fixture files are compared with the same expected lines,
// so changing an entry here means changing kSampleLinesRead and making those files again.
DLL<Entry>* SampleEntries() {
  auto* entries = new DLL<Entry>();
  Append(*entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "2500"));
  Append(*entries, MakeEntry(1, kCheck, "1234", "3", "7", "1998", "Grocery Store", "4512"));
  Append(*entries, MakeEntry(0, kOtherDebit, "", "1", "2", "2001", "", "7"));
  return entries;
}

// Splits at the line feed only and puts it back, so the two carriage returns before it stay in the
// line and Join gives back the same bytes for a file that ends in a line feed.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line + "\n");
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

struct Opened {
  int answer;
  std::vector<std::string> lines;
  int32_t startingBalance = 0;
  int32_t passwordProtected = 0;
  std::string password;
  ScriptedUser user;
};

// The password buffer starts out as "stale", so a test that finds it empty afterwards knows that
// the read cleared it, not that it was never touched.
void Open(const std::string& path, const std::vector<std::string>& typed, Opened& opened) {
  opened.user.typed = typed;
  DLL<Entry> entries;
  char password[15] = "stale";
  opened.answer =
      ReadAccountFile(opened.user, path, entries, opened.startingBalance, password, opened.passwordProtected);
  opened.lines = Lines(entries);
  opened.password = password;
}

// One protected file, written once for the whole suite: each write and each
// open derives the key slowly, on purpose.
class ProtectedFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder();
    std::unique_ptr<DLL<Entry>> entries(SampleEntries());
    ASSERT_EQ(WriteAccountFile(folder_->File("p.tly"), *entries, -2500, kPassword, 1), 1);
    bytes_ = new std::string(ReadBytes(folder_->File("p.tly")));
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete bytes_;
  }

  static ScratchFolder* folder_;
  static std::string* bytes_;
};

ScratchFolder* ProtectedFile::folder_ = nullptr;
std::string* ProtectedFile::bytes_ = nullptr;

// The entries come back in the reverse of the order in which SampleEntries appends them. The
// number after the year is the length of the payee, 13 for "Grocery Store"; an empty payee gives 0
// and two spaces in a row.
const std::vector<std::string> kSampleLinesRead = {
    " 1 2 2001 0  UnCleared OtherDebit 7",
    "1234 3 7 1998 13 Grocery Store Cleared Check 4512",
    "none 3 15 1998 6 Salary UnCleared Deposit 2500",
};

}  // namespace

TEST_F(ProtectedFile, KeepsTheLayoutAndRevealsNothing) {
  std::vector<std::string> lines = SplitLines(*bytes_);
  ASSERT_EQ(lines.size(), 6u);  // marker, key check, balance, three entries
  EXPECT_EQ(lines[0], "talloryp\r\r\n");
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // One character of text and the four of the line end; a shorter line would make the
    // subtraction below wrap around.
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line.substr(line.size() - 4), " \r\r\n") << i;
    std::string text = line.substr(0, line.size() - 4);
    for (char c : text) EXPECT_TRUE(c > ' ' && c < 127) << "line " << i << " holds byte " << int(c);
  }
  EXPECT_EQ(lines[1].rfind("pbkdf2-sha256:600000:", 0), 0u) << lines[1];
  // "2500" stands for two secrets at once, the salary and the starting balance of -2500.
  for (const char* secret : {kPassword, "Secret", "Salary", "Grocery", "2500", "4512", "Deposit"})
    EXPECT_EQ(bytes_->find(secret), std::string::npos) << secret;
}

TEST_F(ProtectedFile, OpensWithTheRightPasswordOnly) {
  Opened opened;
  // Wrong case, a missing last character and an empty password are each turned down without a
  // message, and the fourth try opens the file.
  Open(folder_->File("p.tly"), {"secret1", "Secret", "", "Secret1"}, opened);
  ASSERT_EQ(opened.answer, 1);
  EXPECT_EQ(opened.passwordProtected, 1);
  EXPECT_EQ(opened.password, kPassword);
  EXPECT_EQ(opened.startingBalance, -2500);
  EXPECT_EQ(opened.lines, kSampleLinesRead);
  EXPECT_TRUE(opened.user.messages.empty());

  Opened cancelled;
  Open(folder_->File("p.tly"), {"wrong"}, cancelled);
  EXPECT_EQ(cancelled.answer, 0);
  EXPECT_EQ(cancelled.user.passwordQuestions, 1);
  EXPECT_EQ(cancelled.password, "");
  EXPECT_TRUE(cancelled.lines.empty());
  EXPECT_TRUE(cancelled.user.messages.empty()) << "cancelling is not an error";
}

TEST_F(ProtectedFile, RefusesChangedSwappedOrDroppedLines) {
  std::vector<std::string> lines = SplitLines(*bytes_);
  // Puts an 'A' in the middle of the line, or a 'B' where an 'A' already stands, so the result
  // always differs from the original.
  auto flipOneCharacter = [](std::string line) {
    line[line.size() / 2] = line[line.size() / 2] == 'A' ? 'B' : 'A';
    return line;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases = {
      {"changed entry", {lines[0], lines[1], lines[2], lines[3], flipOneCharacter(lines[4]), lines[5]}},
      {"changed balance", {lines[0], lines[1], flipOneCharacter(lines[2]), lines[3], lines[4], lines[5]}},
      {"swapped entries", {lines[0], lines[1], lines[2], lines[4], lines[3], lines[5]}},
      {"dropped entry", {lines[0], lines[1], lines[2], lines[3], lines[5]}},
      {"dropped last entry", {lines[0], lines[1], lines[2], lines[3], lines[4]}},
      {"last line end cut", {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5].substr(0, 20)}},
      {"repeated entry", {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[5]}},
      {"plain line added", {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], "1 1 1 1999 0  Cleared Check 5 \r\r\n"}},
      {"empty line inside", {lines[0], lines[1], lines[2], "\r\r\n", lines[3], lines[4], lines[5]}},
      {"no entries and no balance", {lines[0], lines[1]}},
  };
  // This file is sealed correctly, so only the check of the amount can refuse it. 21474836480 is 5
  // times 2 to the 32nd: cut to 32 bits it would become 0 and pass for a valid amount.
  DLL<Entry> huge;
  Append(huge, MakeEntry(1, kDeposit, "none", "1", "1", "1999", "", "21474836480"));
  ASSERT_EQ(WriteAccountFile(folder_->File("huge.tly"), huge, 0, kPassword, 1), 1);
  cases.push_back({"amount beyond 32 bits", SplitLines(ReadBytes(folder_->File("huge.tly")))});
  for (const Case& c : cases) {
    WriteBytes(folder_->File("t.tly"), Join(c.lines));
    Opened opened;
    // The right password is given, so a refusal can only come from the lines. Good entries ahead
    // of the bad line must not be left in the list either.
    Open(folder_->File("t.tly"), {kPassword}, opened);
    EXPECT_EQ(opened.answer, 0) << c.name;
    EXPECT_TRUE(opened.lines.empty()) << c.name;
    EXPECT_EQ(opened.password, "") << c.name;
    EXPECT_EQ(opened.user.messages, std::vector<std::string>{"Error: Error Reading File"}) << c.name;
  }
}

TEST_F(ProtectedFile, DamagedKeyCheckLineIsRefusedBeforeAnyQuestion) {
  std::vector<std::string> lines = SplitLines(*bytes_);
  // A copy, because the loop below overwrites lines[1] in each round.
  std::string keyCheck = lines[1];
  // The prefix "pbkdf2-sha256:600000:" is 21 characters long, so substr(21) keeps what follows the
  // work factor. The cases are an empty line, missing fields, another method, a work factor of 0,
  // one too large for 32 bits, and a field that is not base64.
  const std::vector<std::string> damaged = {
      "\r\r\n",
      "pbkdf2-sha256:600000 \r\r\n",
      "md5:600000:" + keyCheck.substr(21),
      "pbkdf2-sha256:0:" + keyCheck.substr(21),
      "pbkdf2-sha256:99999999999:" + keyCheck.substr(21),
      "pbkdf2-sha256:600000:!!!!:" + keyCheck.substr(21),
  };
  for (const std::string& line : damaged) {
    lines[1] = line;
    WriteBytes(folder_->File("k.tly"), Join(lines));
    Opened opened;
    Open(folder_->File("k.tly"), {kPassword}, opened);
    EXPECT_EQ(opened.answer, 0) << line;
    EXPECT_EQ(opened.user.passwordQuestions, 0) << line;
    EXPECT_EQ(opened.user.messages, std::vector<std::string>{"Error: Error Reading File"}) << line;
  }
}

TEST_F(ProtectedFile, SavingAgainUsesFreshSaltAndNonces) {
  std::unique_ptr<DLL<Entry>> entries(SampleEntries());
  ASSERT_EQ(WriteAccountFile(folder_->File("again.tly"), *entries, -2500, kPassword, 1), 1);
  std::vector<std::string> first = SplitLines(*bytes_), second = SplitLines(ReadBytes(folder_->File("again.tly")));
  ASSERT_EQ(first.size(), second.size());
  // Starts at 1 because the marker line is the same in every protected file. Password, entries and
  // balance are the same in both saves, so equal lines would mean that a salt or nonce was used
  // twice.
  for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
}

// A sealed line can carry what a plain line cannot: control characters inside
// fields are dropped on reading, as in a pasted entry, so that the next plain
// save keeps one line per entry.
TEST_F(ProtectedFile, ControlCharactersInsideFieldsAreDropped) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "1\r2", "3", "7", "1998", "\n\n", "100"));
  Append(entries, MakeEntry(0, kDeposit, "", "1\t", "2", "1999", "Pay\rroll \x7f", "2\n00"));
  ASSERT_EQ(WriteAccountFile(folder_->File("c.tly"), entries, 5, kPassword, 1), 1);
  Opened opened;
  Open(folder_->File("c.tly"), {kPassword}, opened);
  // "1\r2" becomes 12 and "2\n00" becomes 200. The payee of two line feeds ends up empty, with
  // length 0, while "Payroll " keeps its trailing space and so counts 8: the length is that of the
  // cleaned text.
  const std::vector<std::string> cleaned = {" 1 2 1999 8 Payroll  UnCleared Deposit 200",
                                            "12 3 7 1998 0  Cleared Check 100"};
  ASSERT_EQ(opened.answer, 1);
  EXPECT_EQ(opened.lines, cleaned);
}

// Files written by the other platform's cryptography, committed as fixtures:
// one written with OpenSSL, one with Windows CNG; both builds read both.
TEST(ProtectedFileFixtures, ReadAcrossImplementations) {
  for (const char* name : {"fixtures/protected-openssl.tly", "fixtures/protected-cng.tly"}) {
    Opened opened;
    Open(BesideTests(name), {kPassword}, opened);
    ASSERT_EQ(opened.answer, 1) << name;
    EXPECT_EQ(opened.startingBalance, -2500) << name;
    EXPECT_EQ(opened.lines, kSampleLinesRead) << name;
  }
}

TEST(ProtectedLines, SealedLineOpensOnlyInItsPlace) {
  FileKey key;
  for (unsigned char& byte : key.bytes) byte = 7;
  // The two numbers are bound into the seal: opening with 1, 3 or with 2, 4 fails although key and
  // bytes are right. This is what lets a file refuse swapped, dropped and repeated lines.
  std::string sealed = SealLine(key, "none 1 2 1999 0  Cleared Check 5", 2, 3);
  std::string plain;
  EXPECT_TRUE(OpenLine(key, sealed, 2, 3, plain));
  EXPECT_EQ(plain, "none 1 2 1999 0  Cleared Check 5");
  EXPECT_FALSE(OpenLine(key, sealed, 1, 3, plain));
  EXPECT_FALSE(OpenLine(key, sealed, 2, 4, plain));
  EXPECT_FALSE(OpenLine(key, "", 2, 3, plain));
  EXPECT_FALSE(OpenLine(key, "not base64!", 2, 3, plain));
  FileKey other;
  EXPECT_FALSE(OpenLine(other, sealed, 2, 3, plain));
}

// A key remembered from an earlier derivation is the one the derivation
// gives, for exactly its password, salt and work factor; forgetting them all
// changes no answer.
TEST(KeyCache, ARememberedKeyIsTheDerivedOne) {
  struct Case {
    std::string password, salt;
    uint32_t iterations;
  };
  // The second case repeats the first and so asks for a key already derived. Each later one
  // differs from the first in a single part, which shows up a cache that leaves that part out of
  // its comparison. The low work factors keep the test quick.
  const Case cases[] = {
      {"Secret1", "salt one", 1000}, {"Secret1", "salt one", 1000}, {"Secret2", "salt one", 1000},
      {"Secret1", "salt two", 1000}, {"Secret1", "salt one", 1001}, {"", "salt one", 1000},
  };
  // The first pass lets keys pile up. The second starts with what is remembered from it, then
  // forgets everything after each case, so that later cases have to derive their keys afresh.
  for (bool forget : {false, true}) {
    for (const Case& c : cases) {
      unsigned char expected[kKeyBytes], remembered[kKeyBytes];
      ASSERT_TRUE(DeriveKey(c.password, c.salt, c.iterations, expected));
      ASSERT_TRUE(DeriveKeyOnce(c.password, c.salt, c.iterations, remembered));
      EXPECT_EQ(std::memcmp(remembered, expected, kKeyBytes), 0) << c.password << " " << c.salt << " " << c.iterations;
    }
    if (forget) ForgetDerivedKeys();
  }
}
