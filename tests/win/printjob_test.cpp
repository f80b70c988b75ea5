// The "Printing . . ." box around a made-up spooler: Cancel after a page,
// Cancel while the document ends, and the normal end.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "draw/printjob_win.h"
#include "tests/win/uidriver.h"

namespace {

// Runs PrintWithBox against a scripted PrintTarget and a three-page PageContent, then checks the
// result, the pages ended, the abort and the state of the owner window. A CBT hook notes in
// ownerEnabledAsBoxWent whether watchedOwner was enabled as the box was destroyed, so the owner
// and the hook must be set before printing starts.
HWND watchedOwner = nullptr;
std::vector<bool> ownerEnabledAsBoxWent;

// Runs before a window is hidden and destroyed.
LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  // At HCBT_DESTROYWND the window in wParam still exists, so its title can be read to pick out the
  // box from other windows of the thread.
  if (code == HCBT_DESTROYWND && WindowText(reinterpret_cast<HWND>(wParam)) == "Tallory")
    ownerEnabledAsBoxWent.push_back(IsWindowEnabled(watchedOwner) != FALSE);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND PrintingBox() { return FindWindowA("#32770", "Tallory"); }

void PressCancel() {
  HWND box = PrintingBox();
  // Posted, not sent: the click waits in the queue as a user's would, instead of being handled
  // inside the spooler's call.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDCANCEL)));
}

class ScriptedSpooler : public PrintTarget {
 public:
  // Counts from 1; 0 never equals the incremented pagesEnded, so it means no Cancel after a page.
  int cancelAfterPage = 0;
  bool cancelWhileEnding = false;
  int pagesEnded = 0;
  bool aborted = false;

  bool StartDocument() override { return true; }
  bool StartPage() override { return true; }
  bool EndPage() override {
    if (++pagesEnded == cancelAfterPage) PressCancel();
    return true;
  }
  // A spooler calls the abort procedure while it ends the document, which
  // takes the click.
  bool EndDocument() override {
    if (cancelWhileEnding) {
      PressCancel();
      // Delivers the click before EndDocument returns.
      PumpMessages();
    }
    return true;
  }
  void AbortDocument() override { aborted = true; }
  bool Cancelled() override { return false; }
};

class ThreePages : public PageContent {
 public:
  int PageCount() const override { return 3; }
  void StartCopy() override {}
  void PaintPage() override {}
  void NextPage() override {}
};

}  // namespace

// The owner takes input again before the box goes, so that Windows keeps
// the program active.
TEST(PrintingBox, CancelIsReportedAndTheOwnerComesBackBeforeTheBoxGoes) {
  struct Case {
    const char* what;
    int cancelAfterPage;
    bool cancelWhileEnding;
    PrintResult result;
    int pagesEnded;
    bool aborted;
  };
  const Case cases[] = {
      {"Cancel after page 1", 1, false, PrintResult::kCancelled, 1, true},
      {"Cancel while the document ends, which is spooled all the same", 0, true, PrintResult::kPrinted, 3, false},
      {"normal end", 0, false, PrintResult::kPrinted, 3, false},
  };
  HWND owner = CreateWindowA("STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  watchedOwner = owner;
  HHOOK hook = SetWindowsHookExA(WH_CBT, WatchDestroy, nullptr, GetCurrentThreadId());
  for (const Case& c : cases) {
    ownerEnabledAsBoxWent.clear();
    ScriptedSpooler spooler;
    spooler.cancelAfterPage = c.cancelAfterPage;
    spooler.cancelWhileEnding = c.cancelWhileEnding;
    ThreePages pages;
    EXPECT_EQ(PrintWithBox(owner, nullptr, spooler, pages, 1, false), c.result) << c.what;
    PumpMessages();
    EXPECT_EQ(spooler.pagesEnded, c.pagesEnded) << c.what;
    EXPECT_EQ(spooler.aborted, c.aborted) << c.what;
    // One element, true: the box was destroyed exactly once in this case, with its owner already
    // enabled.
    EXPECT_EQ(ownerEnabledAsBoxWent, std::vector<bool>{true}) << c.what;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.what;
    EXPECT_EQ(PrintingBox(), nullptr) << c.what;
  }
  UnhookWindowsHookEx(hook);
  DestroyWindow(owner);
}
