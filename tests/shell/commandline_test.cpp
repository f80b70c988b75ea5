#include "shell/commandline.h"

#include <gtest/gtest.h>

TEST(CommandLine, SplitsLikeWindows) {
  using Args = std::vector<std::string>;
  const std::pair<const char*, Args> cases[] = {
      {"", {}},
      {"   ", {}},
      {"home.tly", {"home.tly"}},
      {"\"C:\\My Accounts\\home.tly\"", {"C:\\My Accounts\\home.tly"}},  // an association's "%1"
      {"a.tly  \t b.tly", {"a.tly", "b.tly"}},
      {"C:\\dir\\a.tly", {"C:\\dir\\a.tly"}},  // backslashes not before a quote stay
      {"\"C:\\dir\\\\\" b", {"C:\\dir\\", "b"}},  // a quoted folder ending in a backslash
      {"a\\\"b", {"a\"b"}},
      {"\"\"", {""}},
      {"x\"y z\"w", {"xy zw"}},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(CommandLineArguments(line), expected) << line;
}
