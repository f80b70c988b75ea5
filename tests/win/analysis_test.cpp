// The audit, graph and what-if dialogs opened from a real register window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "analysis/whatif.h"
#include "register/registerwindow_win.h"
#include "shell/commandids.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/uidriver.h"

namespace {

// Checks 101, 103 and two numbered 105 (104 missing, 102 missing).
const char kAuditAccount[] =
    "tallory\r\r\n100000\r\r\n"
    "101 3 7 1998 4 Rent UnCleared Check 30000 \r\r\n"
    "103 4 7 1998 5 Phone Cleared Check 4000 \r\r\n"
    "105 5 7 1998 4 Rent UnCleared Check 30000 \r\r\n"
    "105 5 9 1998 5 Phone Cleared Check 2000 \r\r\n"
    "none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n";

std::vector<std::string> ListLines(HWND dialog, int id) {
  std::vector<std::string> lines;
  int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char line[256] = "";
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    lines.push_back(line);
  }
  return lines;
}

std::string ControlText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class AnalysisTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder();
    std::filesystem::current_path(folder_->File(""));
    // The window classes may be registered already by another suite.
    frame_ = StartProgram(GetModuleHandleA(nullptr), true, SW_SHOWNORMAL);
    if (frame_ == nullptr) frame_ = StartProgram(GetModuleHandleA(nullptr), false, SW_SHOWNORMAL);
    ASSERT_NE(frame_, nullptr);
  }
  static void TearDownTestSuite() {
    SendMessageA(frame_, WM_CLOSE, 0, 0);
    PumpMessages();
    // So that the next suite can start the program as it does.
    UnregisterClassA("TalloryFrame", GetModuleHandleA(nullptr));
    UnregisterClassA("Tallory95", GetModuleHandleA(nullptr));
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    delete folder_;
  }
  void SetUp() override {
    WriteBytes(folder_->File("audit.tly"), kAuditAccount);
    OpenRequest& request = TheApp().openRequest;
    request.openExisting = 1;
    SetField(request.path, folder_->File("audit.tly"));
    SetField(request.title, "audit.tly");
    request.recentSlot = 0;
    window_ = CreateRegisterWindow();
    PumpMessages();
    ASSERT_NE(AccountOf(window_), nullptr);
  }
  void TearDown() override {
    AccountOf(window_)->modified = 0;
    SendMessageA(TheApp().mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window_), 0);
    PumpMessages();
  }
  static void Command(int id) { SendMessageA(frame_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  static ScratchFolder* folder_;
  static HWND frame_;
  HWND window_ = nullptr;
};

ScratchFolder* AnalysisTest::folder_ = nullptr;
HWND AnalysisTest::frame_ = nullptr;

}  // namespace

TEST_F(AnalysisTest, TheCommandsAreAvailableWithARegister) {
  for (int id : {kCmdAudit, kCmdGraph, kCmdWhatIf})
    EXPECT_FALSE(GetMenuState(TheApp().documentMenu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) << id;
  for (int id : {kCmdAudit, kCmdGraph})
    EXPECT_TRUE(SendMessageA(TheApp().toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0)) << id;
}

TEST_F(AnalysisTest, AuditListsMissingAndDuplicateChecks) {
  std::vector<std::string> missing, duplicates, none;
  const char kAudit[] = "Tallory Audit";
  {
    DialogScript script({
        {kAudit, {}, kAuditMissing},
        {kAudit, {}, kAuditDuplicates, [&](HWND d) { missing = ListLines(d, kAuditList); }},
        {kAudit, {{kAuditComment, "gas"}}, kAuditByComment, [&](HWND d) { duplicates = ListLines(d, kAuditList); }},
        {kAudit, {{kAuditChecksTo, ""}}, kAuditChecksBetween, [&](HWND d) { none = ListLines(d, kAuditList); }},
        {"Error", {}, IDOK},
        {kAudit, {}, kAuditModify},
        {"No Items", {}, IDOK},
        {kAudit, {}, kAuditQuit},
    });
    Command(kCmdAudit);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages, (std::vector<std::string>{"Error: An amount from must be entered ",
                                                         "No Items: There are no items to modify."}));
  }
  EXPECT_EQ(missing, (std::vector<std::string>{"No Record for Check Number 102", "No Record for Check Number 104"}));
  EXPECT_EQ(duplicates, (std::vector<std::string>{"Check: 105\tAmount: 20.00\tDescription: Phone",
                                                  "Check: 105\tAmount: 300.00\tDescription: Rent"}));
  EXPECT_EQ(none, std::vector<std::string>{"none"});
  // The register is back in its own order and unchanged.
  AccountWindow& account = *AccountOf(window_);
  EXPECT_STREQ(account.entries.Get(1).comment, "Rent");
  EXPECT_STREQ(account.entries.Get(2).comment, "Salary");
  EXPECT_EQ(account.modified, 0);
}

TEST_F(AnalysisTest, GraphDrawsThePayeePieAndReportsMissingData) {
  const char kPayees[] = "Pie Graph of The People or Companies You Made Checks Out To";
  COLORREF firstSlice = 0, background = 0;
  auto look = [&](HWND dialog) {
    HWND surface = GetDlgItem(dialog, kGraphSurface);
    RECT area;
    GetClientRect(surface, &area);
    HDC dc = GetDC(surface);
    // Rent's share (600 of 660) starts at the pie's right-hand side and runs
    // counter-clockwise: a point up and to the right of the centre is in it.
    int centreX = (20 + (area.right - 20) / 2) / 2, centreY = area.bottom / 2;
    firstSlice = GetPixel(dc, centreX + (centreX - 20) / 2, centreY - (centreY - 20) / 4);
    background = GetPixel(dc, area.right - 5, area.bottom - 5);
    ReleaseDC(surface, dc);
  };
  // As a click on a button would, take the focus from the year just typed.
  auto leaveStartYear = [](HWND dialog) {
    SetFocus(GetDlgItem(dialog, kGraphStartYear));
    SetFocus(GetDlgItem(dialog, kGraphQuit));
  };
  {
    DialogScript script({
        {"Tallory Graph", {{kGraphStartYear, "99"}}, kGraphChecksButton, leaveStartYear},
        {"No Data", {}, IDOK},
        {"Tallory Graph", {{kGraphStartYear, "98"}}, kGraphPayeesButton, leaveStartYear},
        {kPayees, {}, kGraphBalanceButton, look},
        {"Graph of Your Balance", {}, kGraphQuit},
    });
    Command(kCmdGraph);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages, std::vector<std::string>{"No Data: No data to graph in that date range"});
  }
  EXPECT_EQ(firstSlice, RGB(255, 0, 0));
  EXPECT_EQ(background, RGB(255, 255, 255));
}

TEST_F(AnalysisTest, WhatIfAnswersBothQuestions) {
  std::string debits, deposits;
  {
    DialogScript script({
        {"What If...", {{kWhatIfPayee, "Rent"}, {kWhatIfDebitAmount, "250"}}, kWhatIfDebitFigure},
        {"What If...", {{kWhatIfDepositAmount, "12.5"}}, kWhatIfDepositFigure,
         [&](HWND d) { debits = ControlText(d, kWhatIfResults); }},
        {"Error", {}, IDOK},
        {"What If...", {{kWhatIfDepositAmount, "100.00"}}, kWhatIfDepositFigure},
        {"What If...", {}, kWhatIfQuit, [&](HWND d) { deposits = ControlText(d, kWhatIfResults); }},
    });
    Command(kCmdWhatIf);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(script.messages.size(), 1u);
  }
  EXPECT_EQ(debits, "If the 2 debits(s) to Rent were in the amount of $250, you would have: $940.00 in your account.");
  EXPECT_EQ(deposits, "If all 1 deposits were in the amount of: $100.00, your balance would be $440.00.");
}
