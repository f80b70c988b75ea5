// HandleGraph as the program exports it, called with the pages it refuses.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/uidriver.h"

// Looks up HandleGraph among the running program's own exports and checks the message shown for
// each page it refuses.
TEST(HandleGraphExport, FoundByNameAndRefusesWhatCannotBePrinted) {
  using Handler = void (*)(void*, int, int);
  auto handleGraph =
      reinterpret_cast<Handler>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "HandleGraph")));
  ASSERT_NE(handleGraph, nullptr);
  const std::string couldNotPrint =
      "Could not print.  If you have just reset a printer option, please print another graph and try again.";
  HDC page = CreateCompatibleDC(nullptr);
  {
    // A null page and a zero height each bring the error. The third page is usable but has no
    // graph to draw, and its box has no title, so its recorded message starts with a bare colon.
    DialogScript script({{"Error", {}, IDOK}, {"Error", {}, IDOK}, {"", {}, IDOK}});
    handleGraph(nullptr, 2400, 1700);
    handleGraph(page, 2400, 0);
    handleGraph(page, 2400, 1700);  // no graph dialog open
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages, (std::vector<std::string>{"Error: " + couldNotPrint, "Error: " + couldNotPrint,
                                                         ": Nothing to Print Yet"}));
  }
  DeleteDC(page);
}
