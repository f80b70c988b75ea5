// The real frame and register windows, driven with messages.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "desktools/calculator.h"
#include "desktools/calendar.h"
#include "entry/entrydialog.h"
#include "model/safefile.h"
#include "register/registerwindow_win.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "shell/recentlist.h"
#include "tests/model/testsupport.h"
#include "tests/win/platformdisk.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"

namespace {

// Drives the frame, the registers and the dialogs with messages and menu commands, then checks the
// account structures, the status bar, the menus and the files written. A test usually writes an
// account into the scratch folder, opens it and changes it through Command; a DialogScript answers
// the dialogs in the listed order, so it must exist before the command that raises them. The state
// behind TheApp() and the scratch folder outlive a single test, so tests clear or restore the
// shared lists and settings they depend on.
const char kHomeAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n"
    "none 3 15 1998 6 Salary UnCleared Deposit 50000 \r\r\n"
    "none 1 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n"
    "none 2 9 1998 4 Bank Cleared Interest 7 \r\r\n";

class ProgramTest : public ProgramSuite {
 protected:
  static std::vector<std::string> ScratchNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    return names;
  }
  // Registers left open would change the active window, the menus and the status bar that the next
  // test starts from.
  void TearDown() override { CloseRegisters(); }
  static std::string Path(const std::string& name) { return folder_->File(name); }
  // Row 0 lies above the entries, so in an unscrolled register row n is entry n. With a line
  // height of 16, row 1 is clicked at y = 18, two pixels into its line. The button is released at
  // the same point, so the click is no drag.
  static void Click(HWND window, int row) {
    LPARAM at = MAKELPARAM(20, row * TheApp().lineHeight + 2);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  }
  // Looks in the document menu by command id, wherever the item's popup stands. For an id the menu
  // lacks GetMenuState returns -1, in which every flag bit is set, so a test for a set flag shows
  // nothing unless the item exists.
  static UINT MenuState(int id) { return GetMenuState(TheApp().documentMenu, static_cast<UINT>(id), MF_BYCOMMAND); }
};

}  // namespace

TEST_F(ProgramTest, FrameStartsReady) {
  EXPECT_EQ(WindowText(frame_), "Tallory 95");
  EXPECT_EQ(GetMenu(frame_), TheApp().frameMenu);
  EXPECT_EQ(StatusText(0), "Ready");
  HMENU file = GetSubMenu(TheApp().frameMenu, 0);
  int items = GetMenuItemCount(file);
  EXPECT_EQ(MenuItemText(file, items - 1), "&Exit");
  // The separator before Exit must be there even when no recent file stands between it and the
  // items above.
  EXPECT_EQ(GetMenuState(file, static_cast<UINT>(items - 2), MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});

  NMTTDISPINFOA request = {};
  request.hdr.hwndFrom = TheApp().toolbar;
  // The toolbar's tooltip asks its parent for text with this notification, and the frame answers
  // by setting lpszText. One request serves both ids: a command with a tip, and one for which the
  // frame has only its fallback text.
  request.hdr.code = TTN_NEEDTEXTA;
  for (auto [id, text] : {std::pair<int, std::string>{kCmdSortType, "Sort By Type"}, {kCmdDelete, "Invalid Button Index"}}) {
    request.hdr.idFrom = static_cast<UINT_PTR>(id);
    SendMessageA(frame_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(std::string(request.lpszText), text);
  }
}

// Ctrl+S, as the keyboard gives it to the frame's accelerators, saves the
// active account; the File menu shows the key.
TEST_F(ProgramTest, CtrlSSavesTheActiveAccount) {
  WriteBytes(Path("quick.tly"), kHomeAccount);
  HWND window = Open("quick.tly");
  // Changed behind the program's back, so that the balance in the saved file shows that the
  // account in memory was written, not the old file kept.
  AccountOf(window)->startingBalance = 12345;
  AccountOf(window)->modified = 1;
  HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), "Tallory");
  ASSERT_NE(accelerators, nullptr);
  // The key down, then the character it makes, each offered to the table as
  // the message loop offers them.
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit marks a key as held down. TranslateAccelerator looks at this state for Ctrl,
  // since the message itself names only the S key.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  MSG down = {window, WM_KEYDOWN, 'S', 1, GetTickCount(), {}};
  // Ctrl+S makes the control character 'S' - '@' = 83 - 64 = 19, so a table that lists the key as
  // a character matches here, and one that lists it as a virtual key matches the message above.
  MSG character = {window, WM_CHAR, 'S' - '@', 1, GetTickCount(), {}};
  // The messages are addressed to the register but translated for the frame, which owns the
  // commands. The || stops at the first match, so the save is not run twice.
  bool translated = TranslateAcceleratorA(frame_, accelerators, &down) || TranslateAcceleratorA(frame_, accelerators, &character);
  // The state belongs to the thread, so Ctrl left down would alter the keys and clicks of later
  // tests.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(translated);
  PumpMessages();
  EXPECT_EQ(AccountOf(window)->modified, 0);
  // rfind with position 0 can match only at the start, so the comparison means "begins with".
  EXPECT_EQ(ReadBytes(Path("quick.tly")).rfind("tallory\r\r\n12345\r\r\n", 0), 0u);
  char text[64] = "";
  GetMenuStringA(TheApp().documentMenu, kCmdSave, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Save\tCtrl+S");
}

TEST_F(ProgramTest, OpenSortSelectDeleteAndUndo) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  HWND window = Open("home.tly");
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(WindowText(window), "home.tly");
  EXPECT_EQ(GetMenu(frame_), TheApp().documentMenu);
  EXPECT_EQ(StatusText(0), "Sorted Chronologically");
  // The salary is the one entry of the sample marked UnCleared.
  EXPECT_EQ(StatusText(1), "4 Transactions/1 Uncleared");
  // Amounts are kept in hundredths. From the starting 100.00 the cleared entries give 100.00 -
  // 30.00 - 20.00 + 0.07 = 50.07; the uncleared salary is left out.
  EXPECT_EQ(StatusText(2), "Cleared: 50.07");
  // The same sum with the uncleared salary: 50.07 + 500.00 = 550.07.
  EXPECT_EQ(StatusText(3), "Balance: 550.07");
  EXPECT_STREQ(TheApp().recentFiles.Get(1).title, "home.tly");

  Command(kCmdSortLowToHigh);
  AccountWindow& account = *AccountOf(window);
  EXPECT_EQ(account.sortMode, kCmdSortLowToHigh);
  EXPECT_EQ(StatusText(0), "Sorted Low to High");
  // The cleared balance is blank in this order, while the full balance stays, since that does not
  // depend on the order of the lines.
  EXPECT_EQ(StatusText(2), "");
  EXPECT_EQ(StatusText(3), "Balance: 550.07") << "in every order";
  EXPECT_TRUE(MenuState(kCmdSortLowToHigh) & MF_CHECKED);
  EXPECT_FALSE(MenuState(kCmdSortChronological) & MF_CHECKED);

  EXPECT_TRUE(MenuState(kCmdDelete) & MF_GRAYED);
  Click(window, 1);
  EXPECT_EQ(account.selection.count, 1);
  // The interest of 0.07 comes first because amounts are compared without their sign; as signed
  // numbers the check of -30.00 would be the lowest.
  EXPECT_STREQ(account.entries.Get(1).comment, "Bank");
  EXPECT_FALSE(MenuState(kCmdDelete) & MF_GRAYED);
  {
    // Cancel must leave both the entry and its selection in place: the second Delete below asks
    // again without a new click.
    DialogScript script({{"Just Checking", {}, IDCANCEL}});
    Command(kCmdDelete);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(account.entries.count, 4);
  {
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdDelete);
    EXPECT_EQ(script.messages.size(), 1u);
  }
  EXPECT_EQ(account.entries.count, 3);
  EXPECT_EQ(StatusText(1), "3 Transactions/1 Uncleared");
  EXPECT_FALSE(MenuState(kCmdUndo) & MF_GRAYED);
  // Undo brings the entry back and also returns the register to date order, whatever order it was
  // deleted in. With the one deletion taken back nothing is left to undo, so the item greys again.
  Command(kCmdUndo);
  EXPECT_EQ(account.entries.count, 4);
  EXPECT_EQ(account.sortMode, kCmdSortChronological);
  EXPECT_EQ(StatusText(0), "Sorted Chronologically");
  EXPECT_TRUE(MenuState(kCmdUndo) & MF_GRAYED);
  EXPECT_TRUE(MenuState(kCmdSortChronological) & MF_CHECKED);

  {
    // Undo leaves nothing selected, so the command has to answer with a message rather than a
    // deletion.
    DialogScript script({{"Need to Select First", {}, IDOK}});
    Command(kCmdDelete);
    EXPECT_TRUE(script.Done()) << "Delete with nothing selected explains itself";
  }
}

TEST_F(ProgramTest, SaveQuestionOnClose) {
  WriteBytes(Path("close.tly"), kHomeAccount);
  HWND window = Open("close.tly");
  // Setting the flag by hand is enough to raise the question, without an edit.
  AccountOf(window)->modified = 1;
  {
    DialogScript script({{"Tallory 95", {}, IDCANCEL}});
    SendMessageA(window, WM_CLOSE, 0, 0);
    // Cancel must come back from WM_CLOSE with the window alive, which the next check relies on.
    ASSERT_EQ(script.messages, std::vector<std::string>{"Tallory 95: Save current changes in close.tly?"});
  }
  EXPECT_TRUE(IsWindow(window));
  {
    DialogScript script({{"Tallory 95", {}, IDYES}});
    // Sorted before closing so that the file can show which order was saved. The sample has the
    // rent first; sorted by size the salary of 500.00 leads.
    Command(kCmdSortHighToLow);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(script.Done());
  }
  // The window is expected to be gone once the queued messages have been handled, so the check
  // waits for them.
  PumpMessages();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ReadBytes(Path("close.tly")).rfind("tallory\r\r\n10000\r\r\nnone 3 15 1998 6 Salary UnCleared", 0), 0u)
      << "saved in the order shown, largest first";
}

TEST_F(ProgramTest, UnreadableRecentFileIsReportedAndForgotten) {
  // The first line is not the word "tallory" that the other sample accounts begin with.
  WriteBytes(Path("bad.tly"), "not an account\r\n");
  AddRecentFileToMenus("bad.tly", Path("bad.tly"));
  // Taken after the file was added, so the failed opening has to bring the count down by exactly
  // one.
  int before = TheApp().recentFiles.count;
  HWND window = nullptr;
  {
    DialogScript script({{"Error", {}, IDOK}, {"Tallory 95", {}, IDOK}});
    window = Open("bad.tly", 1);
    // Two messages in this order: first the reading failure, then the one that names the file.
    EXPECT_EQ(script.messages, (std::vector<std::string>{"Error: Error Reading File",
                                                         "Tallory 95: Could not read file bad.tly!"}));
  }
  PumpMessages();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(TheApp().recentFiles.count, before - 1);
}

TEST_F(ProgramTest, PurgeAndStartBalanceThroughTheirDialogs) {
  WriteBytes(Path("purge.tly"), kHomeAccount);
  HWND window = Open("purge.tly");
  AccountWindow& account = *AccountOf(window);
  {
    // 9 is more than the four entries, so it is refused and the dialog comes back; 2 is then
    // accepted in the same run of the command.
    DialogScript script({{"Purge Entries", {{IDC_PURGE_COUNT, "9"}}, IDOK},
                         {"Enter a Smaller Number", {}, IDOK},
                         {"Purge Entries", {{IDC_PURGE_COUNT, "2"}}, IDOK}});
    Command(kCmdPurge);
    EXPECT_TRUE(script.Done());
  }
  // The oldest two: cash 20.00 out and interest .07 in.
  EXPECT_EQ(account.startingBalance, 10000 - 2000 + 7);
  // Rent and salary remain. Since the purged amounts went into the starting balance, the total is
  // unchanged: 80.07 - 30.00 + 500.00 = 550.07.
  EXPECT_EQ(account.entries.count, 2);
  EXPECT_FALSE(MenuState(kCmdUndoPurge) & MF_GRAYED);
  // Undoing a purge has two halves, the entries and the starting balance. Restoring just one of
  // them would count the purged amounts twice or not at all.
  Command(kCmdUndoPurge);
  EXPECT_EQ(account.startingBalance, 10000);
  EXPECT_EQ(account.entries.count, 4);
  {
    // The new balance takes effect after a second confirmation, so the script needs both steps.
    DialogScript script({{"Starting Balance", {{IDC_STARTBALANCE_BOX, "250.00"}}, IDOK}, {"Just Checking", {}, IDOK}});
    Command(kCmdStartBalance);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(account.startingBalance, 25000);
  // 250.00 - 30.00 - 20.00 + 0.07 = 200.07: the cleared total follows the new starting balance
  // without reopening.
  EXPECT_EQ(StatusText(2), "Cleared: 200.07");

  // The balances' column widens at once for a longer starting balance.
  TheApp().screenLayout = ColumnLayout{};
  // The repaint measures the columns again after the layout was reset, so the width read next fits
  // the present balances and not something wider from an earlier test.
  Command(kCmdRepaint);
  int balanceWidth = TheApp().screenLayout.width[kColumnBalance];
  {
    // In hundredths this is 2,000,000,000, and adding the salary still stays below 2,147,483,647,
    // the largest signed 32-bit number.
    DialogScript script(
        {{"Starting Balance", {{IDC_STARTBALANCE_BOX, "20000000.00"}}, IDOK}, {"Just Checking", {}, IDOK}});
    Command(kCmdStartBalance);
    EXPECT_TRUE(script.Done());
  }
  // No repaint command comes between the dialog and this check: changing the balance has to lay
  // the columns out by itself.
  EXPECT_GT(TheApp().screenLayout.width[kColumnBalance], balanceWidth);
}

TEST_F(ProgramTest, PasswordProtectSaveAndReopen) {
  WriteBytes(Path("secret.tly"), kHomeAccount);
  HWND window = Open("secret.tly");
  {
    // The last step fills just the confirmation, so the password typed first must still be in its
    // box after the mismatch was reported.
    DialogScript script({{"File Password", {{IDC_PASSWORD_FIELD, "Secret"}, {IDC_PASSWORD_CONFIRM, "Other"}}, IDOK},
                         {"Error", {}, IDOK},
                         {"File Password", {{IDC_PASSWORD_CONFIRM, "Secret"}}, IDOK}});
    Command(kCmdPassword);
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"Error: The two passwords don't match, please retype them"});
  }
  EXPECT_EQ(AccountOf(window)->passwordProtected, 1);
  {
    // The plain file that the save replaced is kept as a backup, sealed too.
    DialogScript script({{"Tallory 95", {}, IDOK}});
    // The save command returns 1 when the file was written and 0 when it was not; the failed-save
    // test relies on the 0.
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 1);
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"Tallory 95: 1 earlier backup of secret.tly is now protected with the "
                                       "account's new password, so that only that password opens it."});
  }
  // A protected file begins with "talloryp" where a plain one has "tallory". The ten characters
  // compared are that word and the two carriage returns after it.
  EXPECT_EQ(ReadBytes(Path("secret.tly")).substr(0, 10), "talloryp\r\r");
  SendMessageA(window, WM_CLOSE, 0, 0);
  PumpMessages();

  HWND reopened = nullptr;
  {
    // The first try differs only in the case of one letter, so it shows that the case of a
    // password counts and that a wrong one leads back to the question.
    DialogScript script({{"Password", {{IDC_OPENPASSWORD_FIELD, "secret"}}, IDOK},
                         {"Incorrect Password", {}, IDOK},
                         {"Password", {{IDC_OPENPASSWORD_FIELD, "Secret"}}, IDOK}});
    reopened = Open("secret.tly");
    EXPECT_TRUE(script.Done());
  }
  ASSERT_TRUE(IsWindow(reopened));
  EXPECT_EQ(AccountOf(reopened)->entries.count, 4);
  EXPECT_STREQ(AccountOf(reopened)->password, "Secret");
}

TEST_F(ProgramTest, NewAccountDialogChecksThenOpensAnEmptyRegister) {
  {
    // One run of the dialog, refused twice. The last step fills only the balance, so the name
    // "Fresh" must have survived the refusal. "12.5" is turned down as an amount, while "1,000"
    // with its thousands separator passes.
    DialogScript script({{"New Account", {}, IDC_NEWACCOUNT_OK},
                         {"Need a Name", {}, IDOK},
                         {"New Account", {{IDC_NEWACCOUNT_NAME, "Fresh"}, {IDC_NEWACCOUNT_BALANCE, "12.5"}}, IDC_NEWACCOUNT_OK},
                         {"Need to Enter an Amount", {}, IDOK},
                         {"New Account", {{IDC_NEWACCOUNT_BALANCE, "1,000"}}, IDC_NEWACCOUNT_OK}});
    Command(kCmdNew);
    EXPECT_TRUE(script.Done());
  }
  HWND window = ActiveRegisterWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowText(window), "Fresh.tly");
  // 1,000 whole units are 100,000 hundredths.
  EXPECT_EQ(AccountOf(window)->startingBalance, 100000);
  // Just a name was typed: the folder and the .tly ending are added by the program.
  EXPECT_EQ(std::string(AccountOf(window)->filePath), Path("") + "Fresh.tly");
  EXPECT_EQ(StatusText(1), "0 Transactions/0 Uncleared");

  // The new register's first entries are asked for once messages flow.
  DialogScript script({{"Add Account Entries", {}, IDCANCEL},
                       {"New Account", {{IDC_NEWACCOUNT_NAME, "fresh"}, {IDC_NEWACCOUNT_BALANCE, "1"}}, IDC_NEWACCOUNT_OK},
                       {"Account Name Error", {}, IDOK},
                       {"New Account", {}, IDCANCEL}});
  // This brings up the dialog for the first entries, so the script above must already be waiting
  // for it.
  PumpMessages();
  // "fresh" collides with the open "Fresh.tly" because names are compared without regard to case,
  // as Windows compares file names. The refused dialog stays up and needs the Cancel that ends the
  // script.
  Command(kCmdNew);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(script.messages, std::vector<std::string>{
                                 "Account Name Error: An account fresh.tly is already open.  Please choose another name."});
}

TEST_F(ProgramTest, ScrollingKeysAndToggleCleared) {
  std::string many = "tallory\r\r\n0\r\r\n";
  // 28 days of 3 months make 84 entries, enough to scroll. With the days in the outer loop the
  // file is not in date order.
  for (int day = 1; day <= 28; ++day)
    for (int month = 1; month <= 3; ++month)
      many += "none " + std::to_string(month) + " " + std::to_string(day) + " 1999 1 x UnCleared Deposit 100 \r\r\n";
  WriteBytes(Path("many.tly"), many);
  HWND window = Open("many.tly");
  AccountWindow& account = *AccountOf(window);
  SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(account.scrollLine, 3);
  // The same position is kept as a line, in pixels and in the scroll bar, and the three must
  // agree.
  EXPECT_EQ(account.scrollY, 3 * TheApp().lineHeight);
  // Three lines are one line more than a stripe pattern two lines long, so one line height is left
  // over.
  EXPECT_EQ(account.stripePhase, TheApp().lineHeight);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 3);
  SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
  // Taken from the program instead of computed, because it depends on the height of the window.
  int bottom = account.scrollLine;
  SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(account.scrollLine, bottom) << "no further than the last line";
  SendMessageA(window, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(account.scrollLine, 0);

  // The popup's command acts on the line under the right click.
  TheApp().popupPosition = 2;
  // The position is set by hand in place of a right click, so no popup menu has to be shown and
  // dismissed.
  Command(kCmdToggleCleared);
  EXPECT_EQ(account.entries.Get(2).cleared, 1);
  EXPECT_EQ(account.modified, 1);
  // 28 x 3 = 84 entries were all uncleared; the toggle cleared one and leaves 83.
  EXPECT_EQ(StatusText(1), "84 Transactions/83 Uncleared");
}

TEST_F(ProgramTest, CloseAllStopsAtTheFirstRefusal) {
  WriteBytes(Path("one.tly"), kHomeAccount);
  WriteBytes(Path("two.tly"), kHomeAccount);
  HWND one = Open("one.tly");
  HWND two = Open("two.tly");
  AccountOf(one)->modified = 1;
  AccountOf(two)->modified = 1;
  {
    // One step only: after Cancel the second account must not be asked about.
    DialogScript script({{"Tallory 95", {}, IDCANCEL}});
    Command(kCmdCloseAll);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_TRUE(IsWindow(one) && IsWindow(two)) << "Cancel at the first question keeps both";
  {
    // No gives up the changes of one account and goes on to the next, so two modified accounts
    // need two answers.
    DialogScript script({{"Tallory 95", {}, IDNO}, {"Tallory 95", {}, IDNO}});
    Command(kCmdCloseAll);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_FALSE(IsWindow(one) || IsWindow(two));
  // When the last register closes, the frame gets back the menu and the status text it started
  // with.
  EXPECT_EQ(GetMenu(frame_), TheApp().frameMenu);
  EXPECT_EQ(StatusText(0), "Ready");
}

TEST_F(ProgramTest, MainWindowSettingsChangeTheColumns) {
  WriteBytes(Path("settings.tly"), kHomeAccount);
  HWND window = Open("settings.tly");
  // The settings are shared by the whole program, so the mode is put back at the end for the tests
  // that follow.
  int mode = TheApp().settings.displayMode;
  {
    // The first step presses a button that leaves the dialog open, so the same dialog is listed
    // again for its OK.
    DialogScript script({{"Main Window Settings", {}, IDC_MAIN_BOTH}, {"Main Window Settings", {}, IDOK}});
    Command(kCmdMainSettings);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(TheApp().settings.displayMode, 3);
  EXPECT_TRUE(IsWindow(window));
  TheApp().settings.displayMode = mode;
}

TEST_F(ProgramTest, AddEntriesThroughTheRealDialog) {
  WriteBytes(Path("add.tly"), kHomeAccount);
  HWND window = Open("add.tly");
  AccountWindow& account = *AccountOf(window);
  {
    // The dialog stays open between entries. Deposit chooses the type, and the first OK adds the
    // entry and readies the dialog for another; the check then has a number but no amount, so its
    // OK is refused and Cancel drops it.
    DialogScript script({{"Add Account Entries", {{kEntryAmount, "12.34"}}, kButtonDeposit},
                         {"Add Account Entries", {{kEntryComment, "Gift"}}, kEntryOk},
                         {"Add Account Entries", {{kEntryCheckNumber, "77"}}, kButtonCheck},
                         {"Add Account Entries", {}, kEntryOk},
                         {"Need to Enter an Amount", {}, IDOK},
                         {"Add Account Entries", {}, IDCANCEL}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  // Four entries and the gift. The check without an amount must not have been added.
  ASSERT_EQ(account.entries.count, 5);
  // The latest entry's date (3/15/1998) is offered: the gift joins that day.
  EXPECT_EQ(FormatEntryLine(account.entries.Get(4)), "none 3 15 1998 4 Gift UnCleared Deposit 1234");
  EXPECT_EQ(account.modified, 1);
  // The salary and the new gift are the uncleared ones.
  EXPECT_EQ(StatusText(1), "5 Transactions/2 Uncleared");
}

TEST_F(ProgramTest, DoubleClickModifiesTheEntry) {
  WriteBytes(Path("modify.tly"), kHomeAccount);
  HWND window = Open("modify.tly");
  AccountWindow& account = *AccountOf(window);
  LPARAM row1 = MAKELPARAM(20, TheApp().lineHeight + 2);
  {
    DialogScript script({{"Checkbook Entry", {{kEntryAmount, "25.00"}}, kEntryOk}});
    // Windows delivers a double click as down, up and then WM_LBUTTONDBLCLK in place of the second
    // down. The first click therefore selects the entry, and the double click has to clear that
    // selection again.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, row1);
    SendMessageA(window, WM_LBUTTONUP, 0, row1);
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, row1);
    EXPECT_TRUE(script.Done());
  }
  // Only the amount was typed, so the date, the comment, the type and the cleared mark must come
  // back from the dialog unchanged.
  EXPECT_EQ(FormatEntryLine(account.entries.Get(1)), "none 1 2 1998 4 Cash Cleared ATMWithdrawal 2500");
  EXPECT_EQ(account.selection.count, 0);
  EXPECT_EQ(account.modified, 1);
}

// Copied entries of a protected account carry the formats that keep them
// out of clipboard history, the cloud clipboard and clipboard monitors; a
// plain account's do not.
TEST_F(ProgramTest, CopiedEntriesOfAProtectedAccountStayOutOfClipboardHistory) {
  WriteBytes(Path("private.tly"), kHomeAccount);
  HWND window = Open("private.tly");
  // Protected first, so that the plain pass also shows that no mark is left behind by the copy
  // before it.
  for (int protectedAccount : {1, 0}) {
    SCOPED_TRACE(protectedAccount ? "protected" : "plain");
    // Setting the flag is enough here and avoids the password dialogs.
    AccountOf(window)->passwordProtected = protectedAccount;
    Click(window, 1);
    Command(kCmdCopy);
    ASSERT_TRUE(OpenClipboard(window));
    for (const char* name :
         {"ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}) {
      // Registering a name that is already registered returns its existing number, so the test
      // finds the formats the program used. The handle stays the clipboard's: it is locked and
      // read but not freed.
      HANDLE mark = GetClipboardData(RegisterClipboardFormatA(name));
      EXPECT_EQ(mark != nullptr, protectedAccount == 1) << name;
      if (mark == nullptr) continue;
      // GlobalSize may report more than was asked for, so the size is checked as a minimum.
      ASSERT_GE(GlobalSize(mark), sizeof(DWORD));
      // A DWORD of zero is how a program says no to clipboard history and to the cloud clipboard.
      EXPECT_EQ(*static_cast<const DWORD*>(GlobalLock(mark)), 0u) << name;
      GlobalUnlock(mark);
    }
    EXPECT_NE(GetClipboardData(CF_TEXT), nullptr) << "the entries are there too";
    // Closed before the next pass, since the program could not open the clipboard for its copy
    // while it is held here.
    CloseClipboard();
  }
  AccountOf(window)->passwordProtected = 0;
}

TEST_F(ProgramTest, CopyAndPasteBetweenTwoRegisters) {
  WriteBytes(Path("from.tly"), kHomeAccount);
  WriteBytes(Path("to.tly"), "tallory\r\r\n0\r\r\n");
  HWND from = Open("from.tly");
  // In date order the rows are cash, interest, rent and salary, so rows 1 and 4 are the cash and
  // the salary. The second click adds to the selection.
  Click(from, 1);
  Click(from, 4);
  Command(kCmdCopy);
  EXPECT_EQ(AccountOf(from)->selection.count, 0);
  EXPECT_FALSE(MenuState(kCmdPaste) & MF_GRAYED);

  ASSERT_TRUE(OpenClipboard(from));
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_NE(text, nullptr);
  std::string copied(static_cast<const char*>(GlobalLock(text)));
  GlobalUnlock(text);
  CloseClipboard();
  // The columns are type, money out, money in, date and comment. A deposit leaves the second empty
  // and a withdrawal the third, hence the doubled tabs. The salary comes first although it is the
  // lower row in the register.
  EXPECT_EQ(copied, " Deposit\t\t500.00\t3/15/98\tSalary\r\nATM Withdrawal\t20.00\t\t1/2/98\tCash\r\n");
  // Starts past the space that opens the text; from there the loop steps over the two characters
  // of each line end.
  size_t start = 1;
  for (int line = 0; line < 2; ++line) {
    size_t end = copied.find("\r\n", start);
    std::string row = copied.substr(start, end - start);
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 4) << "five columns: " << row;
    start = end + 2;
  }

  HWND to = Open("to.tly");
  Command(kCmdPaste);
  AccountWindow& target = *AccountOf(to);
  ASSERT_EQ(target.entries.count, 2);
  // The cleared mark and the four-digit year are not in the copied text, so Paste must take its
  // entries from a format other than CF_TEXT.
  EXPECT_EQ(FormatEntryLine(target.entries.Get(1)), "none 1 2 1998 4 Cash Cleared ATMWithdrawal 2000");
  EXPECT_EQ(target.modified, 1);

  // Cut moves the entries into the undo list; Paste of plain text is refused.
  SendMessageA(TheApp().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(from), 0);
  // Row 2 is the interest; the copy before it left the selection empty, so this is the one entry
  // cut.
  Click(from, 2);
  {
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdCut);
  }
  EXPECT_EQ(AccountOf(from)->entries.count, 3);
  EXPECT_EQ(AccountOf(from)->undoList.count, 1);
  ASSERT_TRUE(OpenClipboard(from));
  // Takes away the program's own formats as well, so that nothing but plain text is left for Paste
  // to find.
  EmptyClipboard();
  // Five letters and the ending zero that CF_TEXT needs. Clipboard memory must be movable.
  HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(plain), "hello", 6);
  GlobalUnlock(plain);
  // From here on the system owns the memory, so it must not be freed or written to here.
  SetClipboardData(CF_TEXT, plain);
  CloseClipboard();
  SendMessageA(TheApp().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(to), 0);
  {
    DialogScript script({{"Error", {}, IDOK}});
    Command(kCmdPaste);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].rfind("Error: Unsupported Clipboard Format", 0), 0u);
  }
  EXPECT_EQ(target.entries.count, 2);
}

TEST_F(ProgramTest, CustomizeCommentsFromTheEntryDialog) {
  WriteBytes(Path("comments.tly"), kHomeAccount);
  Open("comments.tly");
  // The list is shared by the program, and the count below is exact, so comments from settings or
  // other tests must go first.
  TheApp().standardComments.Clear();
  {
    // The second dialog opens on top of the first. When it closes the entry dialog is there again,
    // so the script has to end with that one's Cancel.
    DialogScript script({{"Add Account Entries", {}, kEntryCustomize},
                         {"Customize Comments", {{222, "Rent"}}, 1},
                         {"Customize Comments", {{222, "Bank"}}, 1},
                         {"Customize Comments", {}, 224},
                         {"Customize Comments", {}, 2},
                         {"Add Account Entries", {}, IDCANCEL}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  ASSERT_EQ(TheApp().standardComments.count, 2);
  // Rent was entered first, yet Bank stands before it in the list.
  EXPECT_STREQ(TheApp().standardComments.Get(1).text, "Bank");
  EXPECT_STREQ(TheApp().standardComments.Get(2).text, "Rent");
}

TEST_F(ProgramTest, CalculatorIsOneModelessDialog) {
  Command(kCmdCalculator);
  HWND calculator = TheApp().calculatorWindow;
  ASSERT_TRUE(IsWindow(calculator));
  Command(kCmdCalculator);
  EXPECT_EQ(TheApp().calculatorWindow, calculator) << "the open one gets the focus; no second one";
  // 10 / 3 is carried on as the rounded 3.33, so times 3 it gives 9.99 and not 10.00. The
  // calculator works with what its display shows.
  for (int button : {kCalcOne, kCalcZero, kCalcDivide, kCalcThree, kCalcEquals, kCalcMultiply, kCalcThree, kCalcEquals})
    SendMessageA(calculator, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  char display[64] = "";
  GetDlgItemTextA(calculator, kCalcDisplay, display, sizeof display);
  EXPECT_STREQ(display, "9.99");
  SendMessageA(calculator, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
  EXPECT_FALSE(IsWindow(calculator));
  // The stored handle must be cleared when the window goes; otherwise the next command would try
  // to focus a window that no longer exists.
  EXPECT_EQ(TheApp().calculatorWindow, nullptr);
  Command(kCmdCalculator);
  EXPECT_TRUE(IsWindow(TheApp().calculatorWindow)) << "after Quit a new one opens";
  SendMessageA(TheApp().calculatorWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
}

TEST_F(ProgramTest, CalendarStepsAndQuits) {
  Command(kCmdCalendar);
  HWND calendar = TheApp().calendarWindow;
  ASSERT_TRUE(IsWindow(calendar));
  EXPECT_EQ(WindowText(calendar), "Calendar");
  SendMessageA(calendar, WM_COMMAND, MAKEWPARAM(kCalendarNext, BN_CLICKED), 0);
  SendMessageA(calendar, WM_COMMAND, MAKEWPARAM(kCalendarPrevious, BN_CLICKED), 0);
  // Paints at once instead of waiting for the queue, so that the drawing code runs before the
  // window is closed.
  UpdateWindow(calendar);
  SendMessageA(calendar, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(TheApp().calendarWindow, nullptr);
}

TEST_F(ProgramTest, SetRemindersAddsOne) {
  // The reminders are shared by the program, and the test expects to find exactly one.
  TheApp().reminders.allReminders.Clear();
  {
    // The first OK has a description but no day and is refused. The next step does not type the
    // description again, so it must have been kept.
    DialogScript script({{"Reminders", {}, kRemindersAdd},
                         {"Add a Reminder", {{kAddReminderDescription, "Phone"}}, IDOK},
                         {"Need a Day", {}, IDOK},
                         {"Add a Reminder", {{kAddReminderRemindDay, "15"}, {kAddReminderDueDay, "20"},
                                             {kAddReminderAmount, "45"}}, IDOK},
                         {"Reminders", {}, kRemindersQuit}});
    Command(kCmdReminders);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"Need a Day: Please enter the day of the month on which you want a reminder."});
  }
  ASSERT_EQ(TheApp().reminders.allReminders.count, 1);
  Reminders added = TheApp().reminders.allReminders.Get(1);
  // The "45" typed is stored with its two decimals.
  EXPECT_STREQ(added.amount, "45.00");
  EXPECT_STREQ(added.description, "Phone");
  EXPECT_STREQ(added.remindDay, "15");
}

TEST_F(ProgramTest, EndingTheSessionAsksAboutEveryModifiedAccount) {
  WriteBytes(Path("end1.tly"), kHomeAccount);
  WriteBytes(Path("end2.tly"), kHomeAccount);
  HWND one = Open("end1.tly");
  HWND two = Open("end2.tly");
  AccountOf(one)->modified = 1;
  AccountOf(two)->modified = 1;
  {
    // FALSE from WM_QUERYENDSESSION stops the session from ending. The No given first must not
    // stick: the next round asks about both accounts again.
    DialogScript script({{"Tallory 95", {}, IDNO}, {"Tallory 95", {}, IDCANCEL}});
    EXPECT_EQ(SendMessageA(frame_, WM_QUERYENDSESSION, 0, 0), FALSE);
    EXPECT_TRUE(script.Done());
  }
  {
    DialogScript script({{"Tallory 95", {}, IDNO}, {"Tallory 95", {}, IDYES}});
    EXPECT_EQ(SendMessageA(frame_, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_TRUE(IsWindow(one) && IsWindow(two)) << "the windows stay until the session really ends";
  // The sum is checked because it holds whichever of the two was asked about first.
  EXPECT_EQ(AccountOf(one)->modified + AccountOf(two)->modified, 1) << "one saved, one left as it was";

  AccountOf(one)->modified = AccountOf(two)->modified = 0;
  // Maximised so that a register brought to the front for a needless question would show.
  SendMessageA(TheApp().mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(two), 0);
  EXPECT_EQ(SendMessageA(frame_, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(IsZoomed(two)) << "no question: the register stays maximised";
  SendMessageA(TheApp().mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(two), 0);
}

// No while logging off gives the changes up only if the session ends: a
// log-off cancelled after all keeps recording them.
TEST_F(ProgramTest, ALogOffCancelledAfterNoKeepsRecordingTheChanges) {
  WriteBytes(Path("off.tly"), kHomeAccount);
  HWND window = Open("off.tly");
  // The script is created after the click and just before the command that raises its question; it
  // ends with the lambda, so the next script starts alone.
  auto deleteFirst = [&] {
    Click(window, 1);
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdDelete);
  };
  // TRUE lets the session go on ending. No more than that is decided here: WM_ENDSESSION tells
  // whether it really ends.
  auto answerNo = [&] {
    DialogScript script({{"Tallory 95", {}, IDNO}});
    EXPECT_EQ(SendMessageA(frame_, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(script.Done());
  };
  // Holds a file for an account with unsaved changes; counting the files shows whether the changes
  // are being recorded.
  const std::string journals = Path("Unsaved Changes");
  deleteFirst();
  ASSERT_EQ(ScratchNames(journals).size(), 1u);
  answerNo();
  // FALSE means that the session goes on after all, so the No given before must lose its effect.
  SendMessageA(frame_, WM_ENDSESSION, FALSE, 0);  // another program refused
  deleteFirst();
  // Without this recording, a crash after the cancelled log-off would lose the second deletion.
  EXPECT_EQ(ScratchNames(journals).size(), 1u) << "the later change is recorded";
  answerNo();
  // TRUE makes the No final, and the record of the changes must go, or the next opening would
  // offer them again.
  SendMessageA(window, WM_ENDSESSION, TRUE, 0);  // the session ends
  EXPECT_TRUE(ScratchNames(journals).empty());
  AccountOf(window)->modified = 0;
}

TEST_F(ProgramTest, CalculatorSurvivesBeingClosedUnderItsDivisionMessage) {
  Command(kCmdCalculator);
  HWND calculator = TheApp().calculatorWindow;
  ASSERT_TRUE(IsWindow(calculator));
  HWND owner = nullptr;
  bool keptDuringMessage = false;
  {
    // The callback runs while the message box is up, that is, inside the calculator's own handling
    // of the equals button. It first tries Quit, which has to wait, and then destroys the window
    // outright, so the division returns to a window that is gone.
    DialogScript script({{"Error", {}, IDOK, [&](HWND box) {
                            owner = GetWindow(box, GW_OWNER);
                            SendMessageA(calculator, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                            keptDuringMessage = IsWindow(calculator) != FALSE;
                            DestroyWindow(calculator);  // as closing the frame does
                          }}});
    // No second number is entered, so the division takes zero as its divisor and raises the
    // message.
    for (int button : {kCalcEight, kCalcDivide, kCalcEquals})
      SendMessageA(calculator, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"Error: The divisor is zero, and division by zero is not possible"});
  }
  EXPECT_EQ(owner, calculator) << "the message belongs to the calculator";
  EXPECT_TRUE(keptDuringMessage) << "Quit waits until the division has returned";
  PumpMessages();
  EXPECT_FALSE(IsWindow(calculator));
  // Both ways of closing must have cleared the stored handle, or no calculator could be opened
  // again.
  EXPECT_EQ(TheApp().calculatorWindow, nullptr);
  Command(kCmdCalculator);
  EXPECT_TRUE(IsWindow(TheApp().calculatorWindow));
  SendMessageA(TheApp().calculatorWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
}

TEST_F(ProgramTest, CutKeepsTheEntriesWhenTheClipboardIsBusy) {
  WriteBytes(Path("cut.tly"), kHomeAccount);
  HWND window = Open("cut.tly");
  AccountWindow& account = *AccountOf(window);
  Click(window, 1);
  // While one window has the clipboard open, another cannot open it, so the copy half of Cut is
  // bound to fail.
  ASSERT_TRUE(OpenClipboard(frame_));  // held by another window
  {
    // The user confirms first; the failure comes after that and must stop the deletion.
    DialogScript script({{"Just Checking", {}, IDOK}, {"Error", {}, IDOK}});
    Command(kCmdCut);
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[1], "Error: Could not allocate memory");
  }
  CloseClipboard();
  // Cut may remove entries only after the copy has succeeded. Otherwise they would be neither in
  // the register nor on the clipboard.
  EXPECT_EQ(account.entries.count, 4);
  EXPECT_EQ(account.undoList.count, 0);
  EXPECT_EQ(account.modified, 0);
  EXPECT_EQ(account.selection.count, 1) << "still selected, for another try";
}

// Each File popup as "id text" lines, "-" for a separator.
static std::vector<std::string> FileItems(HMENU file) {
  std::vector<std::string> items;
  for (int position = 0; position < GetMenuItemCount(file); ++position) {
    if (GetMenuState(file, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR)
      items.push_back("-");
    else
      items.push_back(std::to_string(GetMenuItemID(file, position)) + " " + MenuItemText(file, position));
  }
  return items;
}

TEST_F(ProgramTest, FileMenusKeepEveryItemOfTheResourcesBeforeTheRecentBlock) {
  // Compares both live File menus, item by item, with the list they should have: the resource's
  // own items, a separator, the recent files, a second separator and Exit.
  auto check = [](const char* when) {
    for (auto [name, live] : {std::pair<const char*, HMENU>{"TalloryFrame", TheApp().frameFilePopup},
                              {"Tallory", TheApp().documentFilePopup}}) {
      // A newly loaded copy that the program has not touched. It belongs to no window, so it has
      // to be destroyed here.
      HMENU resource = LoadMenuA(GetModuleHandleA(nullptr), name);
      std::vector<std::string> expected = FileItems(GetSubMenu(resource, 0));
      DestroyMenu(resource);
      expected.push_back("-");
      // The list may hold more files than the menu shows. Slots count from 0 in the command ids
      // and from 1 in the list.
      int shown = std::min<int>(TheApp().recentFiles.count, kRecentShown);
      for (int slot = 0; slot < shown; ++slot)
        expected.push_back(std::to_string(kCmdRecent1 + slot) + " " +
                           RecentMenuText(TheApp().recentFiles.Get(slot + 1).path));
      // With no recent file this separator is left out, so that Exit does not follow two in a row.
      if (shown > 0) expected.push_back("-");
      expected.push_back(std::to_string(kCmdExit) + " &Exit");
      EXPECT_EQ(FileItems(live), expected) << name << " " << when;
    }
  };
  check("at start");
  WriteBytes(Path("menu1.tly"), kHomeAccount);
  WriteBytes(Path("menu2.tly"), kHomeAccount);
  Open("menu1.tly");
  Open("menu2.tly");
  check("with two accounts open");
  CloseRegisters();
  check("after closing them");
  // Shows that the checks above really had recent files in the menu; with an empty list they would
  // prove much less.
  EXPECT_GE(TheApp().recentFiles.count, 2);
}

TEST_F(ProgramTest, RecentBlockStaysInTheFileMenuWhileMaximised) {
  WriteBytes(Path("R&D.tly"), kHomeAccount);
  HWND window = Open("R&D.tly");
  // Maximising an MDI child puts its system menu at the front of the menu bar, which moves File
  // from position 0 to 1. Code that finds File by position would then edit the wrong popup.
  SendMessageA(TheApp().mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window), 0);
  HMENU file = TheApp().documentFilePopup;
  int before = GetMenuItemCount(file);
  AddRecentFileToMenus("R&D.tly", Path("R&D.tly"));
  // The file is already in the list, so adding it again must renew its item and not add a second.
  EXPECT_EQ(GetMenuItemCount(file), before);
  HMENU resource = LoadMenuA(GetModuleHandleA(nullptr), "Tallory");
  // If the resource has n items they take positions 0 to n - 1, the separator takes n and the
  // first recent file n + 1.
  int firstRecent = GetMenuItemCount(GetSubMenu(resource, 0)) + 1;  // after the resource's items and the separator
  DestroyMenu(resource);
  EXPECT_EQ(GetMenuItemID(file, firstRecent), static_cast<UINT>(kCmdRecent1));
  std::string shown = MenuItemText(file, firstRecent);
  // In menu text a single & underlines the next letter, so the one in the file name has to be
  // doubled to be shown.
  EXPECT_NE(shown.find("R&&D.tly"), std::string::npos) << shown;
  HMENU first = GetSubMenu(TheApp().documentMenu, 0);
  EXPECT_NE(first, file) << "position 0 is the maximised register's system menu";
  // -1 means that the popup has no such command, so no recent file was put into the system menu.
  EXPECT_EQ(GetMenuState(first, kCmdRecent1, MF_BYCOMMAND), static_cast<UINT>(-1));
  SendMessageA(TheApp().mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(window), 0);
}

TEST_F(ProgramTest, OpenStillOffersTheLastPathAfterNew) {
  WriteBytes(Path("last.tly"), kHomeAccount);
  Open("last.tly");
  {
    DialogScript script({{"New Account", {{IDC_NEWACCOUNT_NAME, "Another"}, {IDC_NEWACCOUNT_BALANCE, "1"}},
                          IDC_NEWACCOUNT_OK}});
    // No messages are pumped after this, since the new register would then ask for its first
    // entries.
    Command(kCmdNew);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(std::string(TheApp().openRequest.path), Path("last.tly"));
}

TEST_F(ProgramTest, SelectionCommandsFollowTheActiveRegister) {
  WriteBytes(Path("sel1.tly"), kHomeAccount);
  WriteBytes(Path("sel2.tly"), kHomeAccount);
  HWND other = Open("sel1.tly");
  HWND active = Open("sel2.tly");
  ASSERT_EQ(ActiveRegisterWindow(), active);
  Click(active, 1);
  EXPECT_FALSE(MenuState(kCmdCopy) & MF_GRAYED);
  // Makes the inactive register paint immediately. It has no selection, so if painting set the
  // menu for whichever register is drawn, Copy would turn grey here.
  InvalidateRect(other, nullptr, TRUE);
  UpdateWindow(other);  // as Cascade or Tile repaint it
  EXPECT_FALSE(MenuState(kCmdCopy) & MF_GRAYED) << "the active register still has its selection";
}

TEST_F(ProgramTest, MainWindowSettingsRepaintEveryRegister) {
  WriteBytes(Path("paint1.tly"), kHomeAccount);
  WriteBytes(Path("paint2.tly"), kHomeAccount);
  HWND other = Open("paint1.tly");
  HWND active = Open("paint2.tly");
  RECT area;
  GetClientRect(TheApp().mdiClient, &area);
  // Both are painted in full first, so an area found waiting for paint later comes from the
  // settings dialog.
  for (HWND window : {other, active}) {
    MoveWindow(window, 0, 0, area.right, area.bottom, TRUE);
    UpdateWindow(window);
  }
  {
    DialogScript script({{"Main Window Settings", {}, IDOK}});
    Command(kCmdMainSettings);
    EXPECT_TRUE(script.Done());
  }
  RECT client, update;
  GetClientRect(other, &client);
  // Read before messages are pumped again, because handling WM_PAINT would empty the area. FALSE
  // leaves the background alone.
  ASSERT_TRUE(GetUpdateRect(other, &update, FALSE));
  EXPECT_TRUE(EqualRect(&client, &update)) << "the whole inactive register is painted again";
}

TEST_F(ProgramTest, EntryDialogDateBoxesShowTwoDigits) {
  WriteBytes(Path("dates.tly"), kHomeAccount);
  Open("dates.tly");
  // Collected rather than checked on the spot, so that a failure lists the boxes that are too
  // narrow, with their widths.
  std::vector<std::string> tooNarrow;
  {
    DialogScript script({{"Add Account Entries", {}, IDCANCEL, [&](HWND dialog) {
                            for (int id : {kEntryMonth, kEntryDay, kEntryYear}) {
                              HWND box = GetDlgItem(dialog, id);
                              RECT text;
                              // The rectangle in which the box draws its text, smaller than the
                              // window by the border and margins.
                              SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
                              HDC dc = GetDC(box);
                              auto font = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
                              HGDIOBJ old = SelectObject(dc, font);
                              SIZE digits;
                              // The box's own font had to be selected first: a new device context
                              // starts with the system font and would measure other widths. If
                              // "00" is 14 pixels wide, the box needs 15 with the caret.
                              GetTextExtentPoint32A(dc, "00", 2, &digits);
                              // The old font goes back before the context is released, so that the
                              // box's font is not left selected in it.
                              SelectObject(dc, old);
                              ReleaseDC(box, dc);
                              // Two digits and the caret after them.
                              if (digits.cx + 1 > text.right - text.left)
                                tooNarrow.push_back(std::to_string(id) + ": " + std::to_string(digits.cx) + " in " +
                                                    std::to_string(text.right - text.left));
                            }
                          }}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(tooNarrow, std::vector<std::string>{});
}

TEST_F(ProgramTest, LongRegisterKeysAndScrollBoxBeyondSixteenBits) {
  // More lines than a 16-bit thumb position can name.
  std::string many = "tallory\r\r\n0\r\r\n";
  // 336 = 12 x 28 entries share a year, so the years run from 1990 to 1990 + 39999 / 336 = 2109,
  // and no day goes above 28, which every month has.
  for (int i = 0; i < 40000; ++i)
    many += "none " + std::to_string(1 + i % 12) + " " + std::to_string(1 + i % 28) + " " +
            std::to_string(1990 + i / 336) + " 1 x Cleared Deposit 100 \r\r\n";
  WriteBytes(Path("long.tly"), many);
  HWND window = Open("long.tly");
  AccountWindow& account = *AccountOf(window);
  RECT client;
  GetClientRect(window, &client);
  // The limits come from the program's own functions, because they depend on the window size and
  // the font.
  int visible = VisibleLines(client.bottom, TheApp().lineHeight);
  int maxLine = MaxLine(account.entries.count, visible);

  // Ctrl is not part of WM_KEYDOWN but is read from the thread's key state, so it is set around
  // the message and released again afterwards.
  auto key = [&](WPARAM code, bool control) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(window, WM_KEYDOWN, code, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  };
  key(VK_NEXT, false);
  // A page is the number of visible lines, but at least 1, so the keys still move in a window too
  // low to show a whole line.
  EXPECT_EQ(account.scrollLine, std::max(1, visible));
  key(VK_NEXT, false);
  key(VK_PRIOR, false);
  EXPECT_EQ(account.scrollLine, std::max(1, visible));
  key(VK_END, false);
  EXPECT_EQ(account.scrollLine, maxLine);
  // End alone moves down and leaves the columns where they are; with Ctrl it moves sideways too.
  EXPECT_EQ(account.scrollCol, 0);
  key(VK_END, true);
  EXPECT_EQ(account.scrollCol, std::max(0, account.horizontalExtent / 4)) << "Ctrl+End also shows the rightmost columns";
  key(VK_HOME, true);
  EXPECT_EQ(account.scrollLine, 0);
  EXPECT_EQ(account.scrollCol, 0);

  DragScrollBox(window, 0.9);
  // 0.9 of 40,000 lines is about 36,000, more than a signed 16-bit number holds. Cut to 16 bits it
  // would turn negative: 36,000 - 65,536 = -29,536.
  EXPECT_GT(account.scrollLine, 32767) << "the drag reaches far below line 32,767";
  EXPECT_EQ(GetScrollPos(window, SB_VERT), account.scrollLine);
  EXPECT_EQ(account.scrollY, account.scrollLine * TheApp().lineHeight);
}

// A disk on which everything but the last step of a save works.
class ReplaceFails : public PlatformDisk {
 public:
  // Refuses without touching either file, so the old account has to remain on disk as it was.
  bool ReplaceFileWith(const std::string&, const std::string&) override { return false; }
};

// A window gone without its save question, as when the program is killed:
// opening the account again offers its changes back, and Save ends the
// journal.
TEST_F(ProgramTest, UnsavedChangesAreOfferedBackOnOpening) {
  WriteBytes(Path("kept.tly"), kHomeAccount);
  HWND window = Open("kept.tly");
  Click(window, 1);
  {
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdDelete);
  }
  // Sorted after the deletion, so that the test also covers the order in which the register was
  // last shown.
  Command(kCmdSortHighToLow);
  std::vector<std::string> shown = Lines(AccountOf(window)->entries);
  AccountOf(window)->modified = 0;
  // Destroys the register directly, without the WM_CLOSE that asks about saving, so its journal
  // stays behind.
  SendMessageA(TheApp().mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  const std::string journals = Path("Unsaved Changes");
  ASSERT_EQ(ScratchNames(journals).size(), 1u);
  {
    DialogScript script({{"Tallory 95", {}, IDYES}});
    window = Open("kept.tly");
    ASSERT_EQ(script.messages.size(), 1u);
    // Compared only up to this point, because the text goes on with the time of the change.
    const std::string offered = "Tallory 95: Tallory 95 ended without saving 1 change to kept.tly (last change ";
    EXPECT_EQ(script.messages[0].substr(0, offered.size()), offered);
  }
  EXPECT_EQ(Lines(AccountOf(window)->entries), shown);
  // The changes are back in memory but not in the file, so the account must count as modified.
  EXPECT_EQ(AccountOf(window)->modified, 1);
  EXPECT_EQ(StatusText(0), "Sorted High to Low");
  EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 1);
  // Once the changes are in the file the journal has to go, or the next opening would offer them a
  // second time.
  EXPECT_TRUE(ScratchNames(journals).empty());
}

TEST_F(ProgramTest, FailedSaveIsReportedAndKeepsTheAccountModified) {
  WriteBytes(Path("full.tly"), kHomeAccount);
  HWND window = Open("full.tly");
  AccountOf(window)->modified = 1;
  // Created after the account was opened and in place until the test ends, so both attempts to
  // save run into it.
  ReplaceFails disk;
  {
    DialogScript script({{"Tallory 95", {}, IDOK}});
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, kCmdSave, 0), 0);
    EXPECT_EQ(script.messages, std::vector<std::string>{"Tallory 95: Could not write file full.tly"});
  }
  EXPECT_EQ(AccountOf(window)->modified, 1);
  {
    // Yes leads to a save that fails, and the close must then be abandoned: going on would throw
    // away the changes the user asked to keep.
    DialogScript script({{"Tallory 95", {}, IDYES}, {"Tallory 95", {}, IDOK}});
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(script.messages, (std::vector<std::string>{"Tallory 95: Save current changes in full.tly?",
                                                         "Tallory 95: Could not write file full.tly"}));
  }
  PumpMessages();
  EXPECT_TRUE(IsWindow(window)) << "a failed save during the close question counts as Cancel";
  EXPECT_EQ(AccountOf(window)->modified, 1);
  // Byte for byte the file from before: a failed save must not harm the account on disk.
  EXPECT_EQ(ReadBytes(Path("full.tly")), kHomeAccount);
}

TEST_F(ProgramTest, ImportStatementThroughThePreviewUndoItAndReconcile) {
  // With no register open there is nothing to import into.
  EXPECT_TRUE(GetMenuState(TheApp().frameMenu, kCmdImportStatement, MF_BYCOMMAND) & MF_GRAYED);
  WriteBytes(Path("home.tly"), kHomeAccount);
  // Four lines for the cases of the import: check 101 is in the register and cleared, two days
  // apart; the salary is there uncleared, one day apart; and two identical cafe lines must count
  // as two payments, not as a repeat.
  WriteBytes(Path("march.qif"),
             "!Type:Bank\r\nD3/9/98\r\nT-30.00\r\nN101\r\nPRent\r\n^\r\nD3/16/98\r\nT500.00\r\nPSalary\r\n^\r\n"
             "D3/20/98\r\nT-3.50\r\nPCafe\r\n^\r\nD3/20/98\r\nT-3.50\r\nPCafe\r\n^\r\n");
  HWND window = Open("home.tly");
  AccountWindow& account = *AccountOf(window);
  std::vector<std::string> before = Lines(account.entries);
  LRESULT lines = 0;
  std::string totals, leftOut;
  {
    auto typePath = [](HWND dialog) {
      // The file name box of the system's Open dialog, in either of its forms.
      for (int box : {1152, 1148})
        if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path("march.qif").c_str());
    };
    auto preview = [&](HWND dialog) {
      lines = SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_GETCOUNT, 0, 0);
      totals = WindowText(GetDlgItem(dialog, IDC_IMPORT_TOTALS));
      SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETCURSEL, 3, 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_IMPORT_TOGGLE, BN_CLICKED), 0);
      leftOut = WindowText(GetDlgItem(dialog, IDC_IMPORT_TOTALS));
    };
    DialogScript script({{"Open", {}, IDOK, typePath}, {"Import Statement", {}, IDOK, preview}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(lines, 4);
  // The two new lines are 2 x -3.50 = -7.00; 2 new, 1 clearing and 1 known make up the four.
  EXPECT_EQ(totals, "Import 4 of 4 lines: 2 new (-7.00), 1 clear an entry, 1 already in the register");
  EXPECT_EQ(leftOut, "Import 3 of 4 lines: 1 new (-3.50), 1 clear an entry, 1 already in the register");
  // The four entries and one cafe. The salary was cleared by its line and the new entry arrives
  // cleared, so none is uncleared.
  EXPECT_EQ(StatusText(1), "5 Transactions/0 Uncleared");
  EXPECT_EQ(account.selection.count, 1);
  EXPECT_EQ(account.modified, 1);
  EXPECT_FALSE(MenuState(kCmdUndo) & MF_GRAYED);
  Command(kCmdUndo);
  // One Undo takes back the whole import: the added entry and the cleared mark set on the salary.
  EXPECT_EQ(Lines(account.entries), before);
  EXPECT_EQ(StatusText(1), "4 Transactions/1 Uncleared");
  EXPECT_TRUE(MenuState(kCmdUndo) & MF_GRAYED);

  // Reconcile to 3/31/1998: the salary is the one uncleared entry; ticked, the
  // cleared balance meets the statement's.
  std::string untickedDifference, tickedDifference;
  {
    auto tick = [&](HWND dialog) {
      lines = SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_GETCOUNT, 0, 0);
      untickedDifference = WindowText(GetDlgItem(dialog, IDC_RECONCILE_DIFFERENCE));
      SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETCURSEL, 0, 0);
      // Setting the selection by message does not notify the dialog, so the double click that
      // ticks the line is sent as the list box would send it.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TICKLIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TICKLIST)));
      tickedDifference = WindowText(GetDlgItem(dialog, IDC_RECONCILE_DIFFERENCE));
    };
    DialogScript script({{"Reconcile", {{IDC_RECONCILE_DATE, "3/31/1998"}, {IDC_RECONCILE_BALANCE, "550.07"}}, IDOK, tick}});
    Command(kCmdReconcile);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(lines, 1);
  // The statement's 550.07 less the cleared 50.07 leaves 500.00, which is just the salary.
  EXPECT_EQ(untickedDifference, "Difference to the statement: 500.00");
  EXPECT_EQ(tickedDifference, "Difference to the statement: 0.00");
  EXPECT_EQ(StatusText(1), "4 Transactions/0 Uncleared");
  EXPECT_EQ(StatusText(2), "Cleared: 550.07");
  // Undo takes back the reconcile.
  EXPECT_FALSE(MenuState(kCmdUndo) & MF_GRAYED);
  Command(kCmdUndo);
  EXPECT_EQ(Lines(account.entries), before);
  EXPECT_TRUE(MenuState(kCmdUndo) & MF_GRAYED);

  // After a later change Undo no longer reaches the import.
  {
    auto typePath = [](HWND dialog) {
      for (int box : {1152, 1148})
        if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path("march.qif").c_str());
    };
    // Imported without leaving a line out this time, so both cafes are added: 4 + 2 = 6 entries.
    DialogScript script({{"Open", {}, IDOK, typePath}, {"Import Statement", {}, IDOK}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_FALSE(MenuState(kCmdUndo) & MF_GRAYED);
  TheApp().popupPosition = 1;
  Command(kCmdToggleCleared);
  // Undoing the import now would put back entries from before the toggle and lose it, so Undo is
  // withdrawn.
  EXPECT_TRUE(MenuState(kCmdUndo) & MF_GRAYED);
  // The toggle took the cleared mark off the first entry, the only uncleared one after the import.
  EXPECT_EQ(StatusText(1), "6 Transactions/1 Uncleared");
}

// Reconcile's question when the difference is not 0.00 has No as its
// default; No goes back to the list.
TEST_F(ProgramTest, ReconcileAsksBeforeFinishingWithADifferenceAndNoIsTheDefault) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  HWND window = Open("home.tly");
  std::vector<std::string> before = Lines(AccountOf(window)->entries);
  std::string tickAll, untickAll;
  // 0 is the id of neither button, so the check fails if neither turns out to be the default.
  LRESULT defaultButton = 0;
  {
    // The button's text is read before and after the click, since it changes to offer the opposite
    // once the entries are ticked.
    auto tick = [&](HWND dialog) {
      tickAll = WindowText(GetDlgItem(dialog, IDC_RECONCILE_TICKALL));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RECONCILE_TICKALL, BN_CLICKED), 0);
      untickAll = WindowText(GetDlgItem(dialog, IDC_RECONCILE_TICKALL));
    };
    auto question = [&](HWND box) {
      for (int button : {IDYES, IDNO})
        if ((GetWindowLongA(GetDlgItem(box, button), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) defaultButton = button;
    };
    // With everything ticked the cleared balance is 550.07 and the statement says 1.00, so OK has
    // to ask. The question has the same title as the dialog, which is why three steps in a row are
    // called "Reconcile".
    DialogScript script({{"Reconcile", {{IDC_RECONCILE_DATE, "3/31/1998"}, {IDC_RECONCILE_BALANCE, "1.00"}}, IDOK, tick},
                         {"Reconcile", {}, IDNO, question},
                         {"Reconcile", {}, IDCANCEL}});
    Command(kCmdReconcile);
    PumpMessages();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages.size(), 1u);
  }
  EXPECT_EQ(tickAll, "&Tick All");
  EXPECT_EQ(untickAll, "&Untick All");
  EXPECT_EQ(defaultButton, IDNO);
  // Cancel drops the ticks: none of them may have reached the entries.
  EXPECT_EQ(Lines(AccountOf(window)->entries), before);
}

// Find the Difference in the real dialogs: a decimal point misplaced is
// corrected in the entry dialog at once, a salary not ticked is ticked, and
// the button greys once the difference is gone.
TEST_F(ProgramTest, FindTheDifferenceCorrectsAnEntryAndTicksAnother) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  HWND window = Open("home.tly");
  AccountWindow& account = *AccountOf(window);
  struct Session {
    const char* balance;
    std::string firstCause, difference;
    // Starts as true, so the check that the button is grey fails if the callback never ran.
    bool findOn = true;
  };
  // The first statement is 77.07 - 50.07 = 27.00 above the cleared balance, which is the check of
  // 30.00 entered for 3.00. After that correction the second is 577.07 - 77.07 = 500.00 above it,
  // the unticked salary.
  Session sessions[] = {{"77.07", "", ""}, {"577.07", "", ""}};
  for (Session& session : sessions) {
    auto look = [&](HWND dialog) {
      char text[256] = "";
      SendDlgItemMessageA(dialog, IDC_DIFFERENCE_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
      session.firstCause = text;
    };
    auto after = [&](HWND dialog) {
      session.difference = WindowText(GetDlgItem(dialog, IDC_RECONCILE_DIFFERENCE));
      session.findOn = IsWindowEnabled(GetDlgItem(dialog, IDC_RECONCILE_FIND)) != FALSE;
    };
    std::vector<DialogStep> steps = {
        {"Reconcile", {{IDC_RECONCILE_DATE, "3/31/1998"}, {IDC_RECONCILE_BALANCE, session.balance}}, IDC_RECONCILE_FIND},
        {"Find the Difference", {}, IDOK, look}};
    // Only the first session's cause is a wrong amount, which opens the entry dialog; the second
    // just ticks an entry.
    if (&session == &sessions[0]) steps.push_back({"Checkbook Entry", {{kEntryAmount, "3.00"}}, kEntryOk});
    steps.push_back({"Reconcile", {}, IDOK, after});
    DialogScript script(steps);
    Command(kCmdReconcile);
    PumpMessages();
    EXPECT_TRUE(script.Done()) << session.balance;
    EXPECT_EQ(session.difference, "Difference to the statement: 0.00");
    EXPECT_FALSE(session.findOn);
  }
  EXPECT_EQ(sessions[0].firstCause, "Correct check 101 of 30.00, 3/7/98, Rent: the statement probably shows 3.00");
  EXPECT_EQ(sessions[1].firstCause, "Tick deposit of 500.00, 3/15/98, Salary");
  // Looks the entry up by its comment, so the check does not depend on its position.
  auto rent = [&account] {
    for (int32_t i = 1; i <= account.entries.count; ++i)
      if (std::string(account.entries.Get(i).comment) == "Rent") return std::string(account.entries.Get(i).amount);
    return std::string();
  };
  EXPECT_EQ(rent(), "300");
  // 100.00 - 3.00 - 20.00 + 0.07 + 500.00 = 577.07, with the corrected check and the ticked
  // salary.
  EXPECT_EQ(StatusText(2), "Cleared: 577.07");
  EXPECT_EQ(account.modified, 1);
  // Undo takes back the second reconcile, not the correction.
  Command(kCmdUndo);
  // The salary is uncleared again, while the check stays at 3.00: 577.07 - 500.00 = 77.07.
  EXPECT_EQ(StatusText(2), "Cleared: 77.07");
  EXPECT_EQ(rent(), "300");
}

// Transfer through the real dialog: the other open account is offered, the
// two entries land in both windows, each journaled and shown; an account
// held by another program refuses and neither changes.
TEST_F(ProgramTest, TransferMovesMoneyBetweenTwoOpenAccounts) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  WriteBytes(Path("savings.tly"), "tallory\r\r\n200000\r\r\n");
  // Opened first so that home.tly, opened after it, is the active register that Transfer starts
  // from.
  HWND savingsWindow = Open("savings.tly");
  HWND homeWindow = Open("home.tly");
  AccountWindow& home = *AccountOf(homeWindow);
  AccountWindow& savings = *AccountOf(savingsWindow);
  ASSERT_EQ(ActiveRegisterWindow(), homeWindow);
  std::vector<std::string> accounts;
  std::string comment;
  {
    // Runs before OK is pressed. It lists the accounts offered and then clicks the button that
    // turns the direction round, after which the suggested comment must say "from".
    auto look = [&](HWND dialog) {
      HWND list = GetDlgItem(dialog, IDC_TRANSFER_ACCOUNT);
      for (LRESULT i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
        char text[128] = "";
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        accounts.push_back(text);
      }
      SendDlgItemMessageA(dialog, IDC_TRANSFER_FROM, BM_CLICK, 0, 0);
      comment = WindowText(GetDlgItem(dialog, IDC_TRANSFER_COMMENT));
    };
    DialogScript script({{"Transfer", {{IDC_TRANSFER_AMOUNT, "250.00"}}, IDOK, look}});
    Command(kCmdTransfer);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  // The active account is not offered to itself, and the last line is a choice for opening another
  // file.
  EXPECT_EQ(accounts, (std::vector<std::string>{"savings.tly", "Open another account..."}));
  EXPECT_EQ(comment, "Transfer from savings.tly");
  ASSERT_EQ(savings.entries.count, 1);
  // Savings gives the money, so its half is a debit of 25,000 hundredths; the other half adds to
  // home.
  EXPECT_EQ(savings.entries.Get(1).type, kOtherDebit);
  EXPECT_STREQ(savings.entries.Get(1).amount, "25000");
  EXPECT_STREQ(savings.entries.Get(1).comment, "Transfer from savings.tly");
  EXPECT_EQ(savings.modified, 1);
  EXPECT_TRUE(savings.journal.Started());
  EXPECT_EQ(home.entries.count, 5);
  EXPECT_EQ(home.modified, 1);
  EXPECT_TRUE(home.journal.Started());
  // The transfer arrives uncleared and joins the salary.
  EXPECT_EQ(StatusText(1), "5 Transactions/2 Uncleared");

  // Savings held elsewhere: said, and neither account changes.
  savings.readOnly = true;
  // Only the flag is set, which stands for a file held by another program. The entries are noted
  // first to show that the transfer is all or nothing.
  std::vector<std::string> before = Lines(home.entries);
  {
    // The second step is the refusal, a message box with the title of the dialog.
    DialogScript script({{"Transfer", {{IDC_TRANSFER_AMOUNT, "1.00"}}, IDOK}, {"Transfer", {}, IDOK}});
    Command(kCmdTransfer);
    PumpMessages();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0],
              "Transfer: savings.tly is open read-only: another program holds it, so Tallory 95 cannot add the transfer to it.");
  }
  EXPECT_EQ(Lines(home.entries), before);
  EXPECT_EQ(savings.entries.count, 1);
  savings.readOnly = false;
}

TEST_F(ProgramTest, CsvColumnsAreAskedOnceForAHeaderLine) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  // Semicolons separate the columns because the comma is the decimal sign. Both dates read either
  // way round, so the order of day and month has to be asked.
  WriteBytes(Path("bank.csv"), "When;Who;Out;In\r\n01/02/2020;Shop;1,00;\r\n03/04/2020;Pay;;2,00\r\n");
  HWND window = Open("home.tly");
  AccountWindow& account = *AccountOf(window);
  auto typePath = [](HWND dialog) {
    for (int box : {1152, 1148})
      if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path("bank.csv").c_str());
  };
  {
    // The script fills in the date, the payee and the order but not the columns for money out and
    // in, so the dialog must have found those by itself.
    DialogScript script({{"Open", {}, IDOK, typePath},
                         {"CSV Columns", {{IDC_CSV_DATE, "When"}, {IDC_CSV_PAYEE, "Who"}, {IDC_CSV_ORDER, "day/month/year"}},
                          IDOK},
                         {"Import Statement", {}, IDOK}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  ASSERT_EQ(account.entries.count, 6);
  // Day first, 01/02/2020 is the first of February; month first, this would be "1". The four
  // entries of 1998 come before it.
  EXPECT_STREQ(account.entries.Get(5).month, "2");
  EXPECT_STREQ(account.entries.Get(5).comment, "Shop");
  // The answers are filed under the header line, by which a later file of the same bank is
  // recognised.
  EXPECT_NE(ReadBytes(Path("CsvColumns.ini")).find("When;Who;Out;In"), std::string::npos);
  // The same header again: the columns are remembered, and every line is there.
  std::string totals;
  {
    auto look = [&](HWND dialog) { totals = WindowText(GetDlgItem(dialog, IDC_IMPORT_TOTALS)); };
    // The script has no step for the columns: being asked again would upset its order.
    DialogScript script({{"Open", {}, IDOK, typePath}, {"Import Statement", {}, IDCANCEL, look}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(totals, "Import 2 of 2 lines: 0 new (0.00), 0 clear an entry, 2 already in the register");
  EXPECT_EQ(account.entries.count, 6);
}

// Columns named for a file that is then not imported are forgotten; the
// preview's Columns button names them again and shows the file read anew.
TEST_F(ProgramTest, CsvColumnsAreRememberedOnlyOnceImportedAndNamedAgainFromThePreview) {
  // The scratch folder is shared, so the answers of another test for the same header would
  // suppress the question.
  std::filesystem::remove(Path("CsvColumns.ini"));  // nothing remembered from before
  WriteBytes(Path("home.tly"), kHomeAccount);
  WriteBytes(Path("bank.csv"), "When;Who;Out;In\r\n01/02/2020;Shop;1,00;\r\n03/04/2020;Pay;;2,00\r\n");
  HWND window = Open("home.tly");
  AccountWindow& account = *AccountOf(window);
  auto typePath = [](HWND dialog) {
    for (int box : {1152, 1148})
      if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path("bank.csv").c_str());
  };
  // The wrong order for this file, chosen on purpose so that the later correction can be seen in
  // the entries.
  const DialogStep monthFirst{
      "CSV Columns", {{IDC_CSV_DATE, "When"}, {IDC_CSV_PAYEE, "Who"}, {IDC_CSV_ORDER, "month/day/year"}}, IDOK};
  {
    DialogScript script({{"Open", {}, IDOK, typePath}, monthFirst, {"Import Statement", {}, IDCANCEL}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  // The import was cancelled, so the wrong order must not have been remembered; the next import
  // has to ask again.
  EXPECT_EQ(ReadBytes(Path("CsvColumns.ini")).find("When;Who;Out;In"), std::string::npos);
  int previews = 0;
  auto look = [&](HWND dialog) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_IMPORT_COLUMNS)));
    ++previews;
  };
  {
    // The second visit to the columns changes only their order, so the other answers must still be
    // filled in from the first.
    DialogScript script({{"Open", {}, IDOK, typePath},
                         monthFirst,
                         {"Import Statement", {}, IDC_IMPORT_COLUMNS, look},
                         {"CSV Columns", {{IDC_CSV_ORDER, "day/month/year"}}, IDOK},
                         {"Import Statement", {}, IDOK, look}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  // Once before the columns were named again and once after, with the file read anew.
  EXPECT_EQ(previews, 2);
  // Read day first, as named the second time.
  ASSERT_EQ(account.entries.count, 6);
  EXPECT_STREQ(account.entries.Get(5).comment, "Shop");
  // "2" shows the second reading: the month-first one would have given January.
  EXPECT_STREQ(account.entries.Get(5).month, "2");
  std::string remembered = ReadBytes(Path("CsvColumns.ini"));
  EXPECT_NE(remembered.find("When;Who;Out;In\r\n0 -1 2 3 1 -1 -1 -1 -1 2"), std::string::npos) << remembered;
}

// A card's file of positive charges: asked once what they are, read so, and
// the answer remembered with the columns; a file whose encoding cannot be
// told says so under the preview's lines.
TEST_F(ProgramTest, ACardsPositiveAmountsAreAskedOnceAndAnUnknownEncodingIsNamed) {
  std::filesystem::remove(Path("CsvColumns.ini"));
  WriteBytes(Path("home.tly"), kHomeAccount);
  // Nine positive amounts and one payment of -50.00. The signs alone do not say whether positive
  // means spent, as on a card, or received.
  WriteBytes(Path("card.csv"), "Date,Description,Amount\r\n2020-10-05,Grocer,54.10\r\n2020-10-06,Fuel,40.00\r\n"
                               "2020-10-07,Books,12.00\r\n2020-10-08,Payment,-50.00\r\n2020-10-09,Cafe,3.50\r\n"
                               "2020-10-10,Taxi,15.00\r\n2020-10-11,Cinema,9.00\r\n2020-10-12,Bakery,2.40\r\n"
                               "2020-10-13,Shoes,60.00\r\n2020-10-14,Chemist,7.25\r\n");
  HWND window = Open("home.tly");
  AccountWindow& account = *AccountOf(window);
  std::string file = "card.csv";
  // Holds the file name by reference, so the same step types the other name after it is changed
  // below.
  auto typePath = [&file](HWND dialog) {
    for (int box : {1152, 1148})
      if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, Path(file).c_str());
  };
  // Begins as a text the dialog never shows, so an empty note proves that it was read and not
  // skipped.
  std::string prompt, note = "unread";
  auto question = [&](HWND dialog) { prompt = WindowText(GetDlgItem(dialog, IDC_CHOICE_PROMPT)); };
  auto preview = [&](HWND dialog) { note = WindowText(GetDlgItem(dialog, IDC_IMPORT_NOTE)); };
  {
    // The question and the preview share the title "Import Statement", so their order in the
    // script tells them apart.
    DialogScript script({{"Open", {}, IDOK, typePath},
                         {"Import Statement", {}, IDOK, question},  // the first choice: money spent
                         {"Import Statement", {}, IDOK, preview}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(prompt, "In this file, are the positive amounts money spent or money received?");
  EXPECT_EQ(note, "");
  // The sample's four entries and the file's ten lines.
  ASSERT_EQ(account.entries.count, 14);
  int spent = 0;
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    const Entry& entry = account.entries.Get(position);
    // IsDebit adds 1 for an entry that takes money out, so the two charges make 2.
    if (std::string(entry.comment) == "Grocer" || std::string(entry.comment) == "Shoes") spent += IsDebit(entry.type);
    if (std::string(entry.comment) == "Payment") {
      // With positive amounts read as spending, the one negative line has to turn into money
      // received.
      EXPECT_TRUE(IsCredit(entry.type));
    }
  }
  EXPECT_EQ(spent, 2);
  // Again: no question, every line already there.
  std::string totals;
  {
    auto look = [&](HWND dialog) { totals = WindowText(GetDlgItem(dialog, IDC_IMPORT_TOTALS)); };
    // Neither the columns nor the sign may be asked about again, and the lines match what was
    // imported only if the remembered sign is applied.
    DialogScript script({{"Open", {}, IDOK, typePath}, {"Import Statement", {}, IDCANCEL, look}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(totals, "Import 10 of 10 lines: 0 new (0.00), 0 clear an entry, 10 already in the register");
  file = "korean.csv";
  // The header is the same as the card file's, so the remembered answers apply and no question
  // comes. The bytes of the description are not valid UTF-8.
  WriteBytes(Path(file), "Date,Description,Amount\r\n2020-10-15,\xC6\xED\xC0\xC7\xC1\xA1,-5.00\r\n");
  {
    DialogScript script({{"Open", {}, IDOK, typePath}, {"Import Statement", {}, IDCANCEL, preview}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(note, "The file's encoding is unknown: letters other than A to Z show as \"?\".");
}

// Moved to a monitor of twice the DPI and back: Windows sends WM_DPICHANGED
// with the new DPI and a suggested rectangle.
TEST_F(ProgramTest, EverythingIsDrawnForTheMonitorsDpi) {
  WriteBytes(Path("home.tly"), kHomeAccount);
  HWND window = Open("home.tly");
  App& app = TheApp();
  struct Sizes {
    int lineHeight, charWidth, description, button, picture, status, registerWidth;
  };
  // The sizes are read from the windows and the shared layout and not computed, so a part that was
  // not rebuilt for the new DPI shows its old size.
  auto measure = [&] {
    int picture = 0, unused = 0;
    ImageList_GetIconSize(app.toolbarPictures, &picture, &unused);
    RECT status, child;
    GetWindowRect(app.statusBar, &status);
    GetWindowRect(window, &child);
    return Sizes{app.lineHeight,
                 app.charWidth,
                 app.screenLayout.width[0],
                 HIWORD(SendMessageA(app.toolbar, TB_GETBUTTONSIZE, 0, 0)),
                 picture,
                 static_cast<int>(status.bottom - status.top),
                 static_cast<int>(child.right - child.left)};
  };
  auto moveTo = [&](int dpi, RECT suggested) {
    // Both halves of wParam carry the DPI, one for each axis; lParam points to the suggested
    // rectangle, which has to live until the call returns.
    SendMessageA(frame_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    RECT now;
    GetWindowRect(frame_, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << "the frame takes the suggested rectangle at " << dpi;
  };
  // The test doubles whatever DPI it starts with, for example 96 to 192, and so does not depend on
  // the monitor.
  const int dpi = app.dpi;
  RECT before;
  GetWindowRect(frame_, &before);
  MoveWindow(window, 0, 0, 240, 120, TRUE);  // room to grow inside the frame
  Sizes small = measure();
  EXPECT_EQ(small.picture, ToolbarPictureSize(dpi));

  moveTo(2 * dpi, {before.left, before.top, before.left + 700, before.top + 500});
  Sizes large = measure();
  EXPECT_EQ(app.dpi, 2 * dpi);
  // Twice the size less a little, because fonts are rounded to whole pixels at each DPI.
  EXPECT_GE(large.lineHeight, 2 * small.lineHeight - 2);
  EXPECT_GT(large.charWidth, small.charWidth);
  EXPECT_GE(large.description, 2 * small.description - 8) << "the columns laid out again in the larger font";
  EXPECT_EQ(large.picture, ToolbarPictureSize(2 * dpi));
  EXPECT_GE(large.button, 2 * small.button - 2);
  EXPECT_GT(large.status, small.status);
  // At twice 240 the register is 480 pixels wide, which still fits in the frame of 700.
  EXPECT_GE(large.registerWidth, 2 * small.registerWidth - 2);

  moveTo(dpi, before);
  Sizes again = measure();
  // Exactly equal, with no allowance: the sizes must come from the DPI itself, or repeated moves
  // between monitors would add up rounding errors.
  EXPECT_EQ(again.lineHeight, small.lineHeight);
  EXPECT_EQ(again.description, small.description);
  EXPECT_EQ(again.picture, small.picture);
  EXPECT_EQ(again.button, small.button);
  EXPECT_EQ(again.status, small.status);
}
