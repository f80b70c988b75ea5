// The audit, graph and what-if dialogs opened from a real register window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "analysis/whatif.h"
#include "entry/entrydialog.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"
#include "ui/dialoghost_win.h"

namespace {

// Checks 101, 103 and two numbered 105 (104 missing, 102 missing).
const char kAuditAccount[] =
    "tallory\r\r\n100000\r\r\n"
    "101 3 7 1998 4 Rent UnCleared Check 30000 \r\r\n"
    "103 4 7 1998 5 Phone Cleared Check 4000 \r\r\n"
    "105 5 7 1998 4 Rent UnCleared Check 30000 \r\r\n"
    "105 5 9 1998 5 Phone Cleared Check 2000 \r\r\n"
    "none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n";

// The audit's list holds no strings: its lines are what it draws.
std::vector<std::string> ListLines(HWND dialog, int id) {
  std::vector<std::string> lines;
  int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) lines.push_back(DrawnListLine(dialog, id, i));
  return lines;
}

// Goes row by row from the top left, so pixel (x, y) is at y * width + x, which the drawing test
// relies on to name the first difference. GetPixel reads what is on the screen, so the control
// must be painted and uncovered.
std::vector<COLORREF> Pixels(HWND control, int width, int height) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(control);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(control, dc);
  return pixels;
}

std::string ControlText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class AnalysisTest : public ProgramSuite {
 protected:
  // The file is written afresh for each test, and a failed ASSERT here keeps the test body from
  // running without an account.
  void SetUp() override {
    WriteBytes(folder_->File("audit.tly"), kAuditAccount);
    window_ = Open("audit.tly");
    ASSERT_NE(AccountOf(window_), nullptr);
  }
  void TearDown() override { CloseRegisters(); }

  HWND window_ = nullptr;
};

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
    // A button's result is read by the callback of the following step, which runs before that step
    // presses its own button: missing is read just before Duplicates is pressed.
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
  // The account's checks run from 101 to 105, leaving 102 and 104 without a record.
  EXPECT_EQ(missing, (std::vector<std::string>{"No Record for Check Number 102", "No Record for Check Number 104"}));
  // In this list Phone at 20.00 comes ahead of Rent at 300.00, although Rent is the earlier entry.
  EXPECT_EQ(duplicates, (std::vector<std::string>{"Check: 105\tAmount: 20.00\tDescription: Phone",
                                                  "Check: 105\tAmount: 300.00\tDescription: Rent"}));
  // No entry's comment holds "gas". The list then shows one line, "none", which Modify does not
  // take for an item.
  EXPECT_EQ(none, std::vector<std::string>{"none"});
  // The register is back in its own order and unchanged.
  AccountWindow& account = *AccountOf(window_);
  // Entries count from 1 and stand in date order: Rent of 3/7, then Salary of 3/15, which the file
  // lists last.
  EXPECT_STREQ(account.entries.Get(1).comment, "Rent");
  EXPECT_STREQ(account.entries.Get(2).comment, "Salary");
  EXPECT_EQ(account.modified, 0);
}

TEST_F(AnalysisTest, TheAuditListDrawsItsLinesAsAListOfStringsWould) {
  const char kAudit[] = "Tallory Audit";
  std::vector<COLORREF> drawn, plain;
  RECT listSize{}, listClient{};
  int placeHeight = 0;
  int itemHeight = 0, plainItemHeight = 0, rowWidth = 1;
  auto compare = [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, kAuditList);
    RECT place = {9, 116, 9 + 288, 116 + 80};  // the template's, in dialog units
    // MapDialogRect turns the template's units into pixels for the dialog's font, giving the
    // height the audit list may take up.
    MapDialogRect(dialog, &place);
    // A list of strings with tab stops above the audit's own list, so that
    // neither covers the other.
    HWND strings = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                   LBS_USETABSTOPS, place.left, 0, place.right - place.left, place.bottom - place.top,
                                   dialog, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Without the dialog's font the plain list would use the system font, and its line height and
    // tab stops could not be compared.
    SendMessageA(strings, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), TRUE);
    std::string first = DrawnListLine(dialog, kAuditList, 0);
    SendMessageA(strings, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(first.c_str()));
    // UpdateWindow paints at once; otherwise the pixels read below could be those from before the
    // line was added.
    UpdateWindow(strings);
    UpdateWindow(list);
    GetWindowRect(list, &listSize);
    GetClientRect(list, &listClient);
    placeHeight = place.bottom - place.top;
    itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    plainItemHeight = static_cast<int>(SendMessageA(strings, LB_GETITEMHEIGHT, 0, 0));
    RECT row;
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    rowWidth = row.right;
    drawn = Pixels(list, row.right, row.bottom);
    plain = Pixels(strings, row.right, row.bottom);
    DestroyWindow(strings);
  };
  DialogScript script({
      {kAudit, {}, kAuditWithdrawalDatesBetween},
      {kAudit, {}, kAuditQuit, compare},
  });
  Command(kCmdAudit);
  // This must be an ASSERT: until compare has run, itemHeight is 0, and it is a divisor below.
  ASSERT_TRUE(script.Done());
  EXPECT_EQ(itemHeight, plainItemHeight);
  // Whole lines within the template's height, as a list of strings shows.
  EXPECT_EQ(listClient.bottom % itemHeight, 0);
  EXPECT_LE(listSize.bottom - listSize.top, placeHeight);
  // Less than one line may be lost to rounding: with lines of 16 pixels and a place 130 high, the
  // list is 115 to 130 high.
  EXPECT_GT(listSize.bottom - listSize.top, placeHeight - itemHeight);
  ASSERT_FALSE(drawn.empty());
  // Finds the first differing pixel; its index gives column and row, so with rows 400 wide, index
  // 1205 is pixel 5 of row 3.
  size_t first = 0;
  while (first < drawn.size() && drawn[first] == plain[first]) ++first;
  EXPECT_EQ(first, drawn.size()) << "the first line differs from a list of strings at pixel " << first % rowWidth
                                 << ", " << first / rowWidth << ": " << std::hex << drawn[first] << " against "
                                 << plain[first];
}

TEST_F(AnalysisTest, ModifyAndADoubleClickOpenTheSelectedEntry) {
  const char kAudit[] = "Tallory Audit";
  std::vector<std::string> opened;
  auto readCheck = [&](HWND entry) { opened.push_back(ControlText(entry, kEntryCheckNumber)); };
  auto selectSecond = [](HWND dialog) { SendDlgItemMessageA(dialog, kAuditList, LB_SETCURSEL, 1, 0); };
  auto doubleClickFirst = [](HWND dialog) {
    HWND list = GetDlgItem(dialog, kAuditList);
    RECT row;
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    // These are the four messages Windows sends for a double click, in its order: the second press
    // arrives as WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
  };
  {
    DialogScript script({
        {kAudit, {}, kAuditUncleared},
        {kAudit, {}, kAuditModify, selectSecond},
        {"Checkbook Entry", {}, IDCANCEL, readCheck},
        {kAudit, {}, kAuditQuit, doubleClickFirst},
        {"Checkbook Entry", {}, IDCANCEL, readCheck},
    });
    Command(kCmdAudit);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.messages.empty());
  }
  // Uncleared Checks lists 101 and then 105, in date order.
  EXPECT_EQ(opened, (std::vector<std::string>{"105", "101"}));
  EXPECT_EQ(AccountOf(window_)->modified, 1);
}

TEST_F(AnalysisTest, TwoRefusedYearBoxesDoNotCallEachOtherBack) {
  const char kAudit[] = "Tallory Audit";
  // As a user would: into one year box, then into the other.
  auto moveFocus = [](HWND dialog) {
    // Moving to the second box takes the focus from the first, whose "5" is refused; the message
    // box in turn takes it from the second, whose "5" has one digit too few as well.
    SetFocus(GetDlgItem(dialog, kAuditCheckDatesFromYear));
    SetFocus(GetDlgItem(dialog, kAuditWithdrawalDatesFromYear));
  };
  // Should the boxes call each other back, emptying them ends it.
  auto emptyBoth = [](HWND) {
    // The callback is handed the message box, so the audit dialog is looked up by its title and by
    // #32770, the class of standard dialogs.
    HWND audit = FindWindowA("#32770", "Tallory Audit");
    SetDlgItemTextA(audit, kAuditCheckDatesFromYear, "");
    SetDlgItemTextA(audit, kAuditWithdrawalDatesFromYear, "");
  };
  // The last step is not meant to run: it is there to end a second message, so Done is not asked
  // for and the messages are compared instead.
  DialogScript script({
      {kAudit, {{kAuditCheckDatesFromYear, "5"}, {kAuditWithdrawalDatesFromYear, "5"}}, kAuditQuit, moveFocus},
      {"Audit Error", {}, IDOK},
      {"Audit Error", {}, IDOK, emptyBoth},
  });
  Command(kCmdAudit);
  EXPECT_EQ(script.messages, std::vector<std::string>{"Audit Error: Please enter the Year as a two digit number"});
}

TEST_F(AnalysisTest, ARefusedYearIsToldOnceWhenItsButtonIsPressedWithAlt) {
  const char kAudit[] = "Tallory Audit";
  auto altK = [](HWND dialog) {  // "Chec&ks Dated Between", from the year box
    SetFocus(GetDlgItem(dialog, kAuditCheckDatesFromYear));
    // Bit 29 of lParam says that Alt is held down. IsDialogMessageA turns the Alt character into a
    // press of the matching button; what it leaves alone is dispatched, as in a message loop.
    MSG down = {GetFocus(), WM_SYSKEYDOWN, 'K', 1 << 29, GetTickCount(), {}};
    MSG character = {GetFocus(), WM_SYSCHAR, 'k', 1 << 29, GetTickCount(), {}};
    if (!IsDialogMessageA(dialog, &down)) DispatchMessageA(&down);
    if (!IsDialogMessageA(dialog, &character)) DispatchMessageA(&character);
  };
  // "1998" has four digits where two are wanted. The second error step stands ready so that a
  // repeated message would be closed and recorded, failing the comparison below.
  DialogScript script({
      {kAudit, {{kAuditCheckDatesFromYear, "1998"}}, kAuditQuit, altK},
      {"Audit Error", {}, IDOK},
      {"Audit Error", {}, IDOK},
  });
  Command(kCmdAudit);
  EXPECT_EQ(script.messages, std::vector<std::string>{"Audit Error: Please enter the Year as a two digit number"});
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
    // In an area 420 by 220, the pie's edges are taken as 20 and 200 across, the centre is (110,
    // 110), and the point read is (155, 88).
    firstSlice = GetPixel(dc, centreX + (centreX - 20) / 2, centreY - (centreY - 20) / 4);
    background = GetPixel(dc, area.right - 5, area.bottom - 5);
    ReleaseDC(surface, dc);
  };
  // As a click on a button would, take the focus from the year just typed.
  auto leaveStartYear = [](HWND dialog) {
    // Setting a box's text moves no focus, so the year box is entered and left by hand; otherwise
    // the dialog would get no notice that the focus has gone.
    SetFocus(GetDlgItem(dialog, kGraphStartYear));
    SetFocus(GetDlgItem(dialog, kGraphQuit));
  };
  {
    // Every entry is dated 1998, so a start year of 99 leaves nothing to draw; 98 then brings the
    // entries back into the range.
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
  // The real balance is 1000.00 + 500.00 - 660.00 = 840.00. Two Rent checks at 250.00 in place of
  // 300.00 save 100.00, giving 940.00.
  EXPECT_EQ(debits, "If the 2 debits(s) to Rent were in the amount of $250, you would have: $940.00 in your account.");
  // Reckoned from the real 840.00 and not from the 940.00 before: 100.00 in place of the 500.00
  // deposit gives 440.00.
  EXPECT_EQ(deposits, "If all 1 deposits were in the amount of: $100.00, your balance would be $440.00.");
}
