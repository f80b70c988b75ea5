// A save asks before it replaces a file that changed since it was read or
// saved: in size, in its time, or only in its bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/filestamp.h"
#include "tests/model/testsupport.h"

namespace {

TEST(FileStamp, AnyChangeOfSizeTimeOrBytesCountsButAGoneOrUnknownFileDoesNot) {
  ScratchFolder folder;
  const std::string path = folder.File("home.tly");
  EXPECT_FALSE(StampOfFile(path).exists);
  WriteBytes(path, "tallory\r\r\n0\r\r\n");
  // A whole second, which every platform sets back exactly.
  const auto time = std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(path));
  std::filesystem::last_write_time(path, time);
  const FileStamp known = StampOfFile(path);
  ASSERT_TRUE(known.exists);
  EXPECT_EQ(known.size, 14u);
  EXPECT_FALSE(ChangedOnDisk(known, StampOfFile(path)));

  struct Case {
    const char* what;
    std::string bytes;
    std::filesystem::file_time_type time;
    bool changed;
  };
  const Case cases[] = {
      {"the same", "tallory\r\r\n0\r\r\n", time, false},
      {"other bytes, same size and time", "tallory\r\r\n1\r\r\n", time, true},
      {"longer", "tallory\r\r\n10\r\r\n", time, true},
      {"touched", "tallory\r\r\n0\r\r\n", time + std::chrono::seconds(2), true},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    std::filesystem::last_write_time(path, c.time);
    EXPECT_EQ(ChangedOnDisk(known, StampOfFile(path)), c.changed) << c.what;
  }
  EXPECT_FALSE(ChangedOnDisk(FileStamp(), StampOfFile(path))) << "never read: a new account";
  std::filesystem::remove(path);
  EXPECT_FALSE(ChangedOnDisk(known, StampOfFile(path))) << "gone";
}

}  // namespace
