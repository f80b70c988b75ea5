// Dialogs a keyboard user can finish: where the focus starts, where Tab and
// the arrows take it, and texts that fit their controls; and the register's
// entries found, selected, modified and deleted with keys alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "entry/commentlist.h"
#include "entry/entrydialog.h"
#include "register/registerwindow_win.h"
#include "reminders/reminders.h"
#include "resources/commandids.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"

namespace {

// The number before the comment is its length, 4 for Rent, and amounts are in cents.
const char kAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n";

class KeyboardTest : public ProgramSuite {
 protected:
  // Runs after each test, not once for the suite, so registers opened by one test are not found by
  // the next.
  void TearDown() override { CloseRegisters(); }
};

// Gives 0 when no control has the focus. In a combo box the focus is on the inner edit control, so
// the id is not the combo box's own.
int FocusedId() { return GetDlgCtrlID(GetFocus()); }

// A key as the dialog's own message loop would hand it to the dialog manager.
void PressKey(HWND dialog, WPARAM key) {
  // The message is built by hand and handed over directly, without the queue, so the focus has
  // already moved when this returns.
  MSG message = {GetFocus(), WM_KEYDOWN, key, 0, GetTickCount(), {}};
  IsDialogMessageA(dialog, &message);
}

// Where each press of `key` takes the focus, starting from control `from`.
std::vector<int> FocusWalk(HWND dialog, int from, WPARAM key, int presses) {
  // The starting control is not part of the result, which holds one id for each press. Arrow keys
  // in a group of radio buttons also choose the button they reach, so such a walk changes the
  // dialog for whatever is read after it.
  SetFocus(GetDlgItem(dialog, from));
  std::vector<int> ids;
  for (int i = 0; i < presses; ++i) {
    PressKey(dialog, key);
    ids.push_back(FocusedId());
  }
  return ids;
}

// The room a check box or radio button leaves its caption, against the
// caption's width in the control's font.
bool CaptionFits(HWND button) {
  std::string caption = WindowText(button);
  HDC dc = GetDC(button);
  // Without the control's font the caption would be measured in the system font that a new device
  // context starts with.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)));
  SIZE size;
  GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  RECT client;
  GetClientRect(button, &client);
  // The width of the check mark plus 4 pixels stands for the box and its gap. With a mark 15 wide
  // and a caption of 100, the control must be at least 119 wide.
  int box = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  return box + size.cx <= client.right;
}

// A key pressed in the register, with Shift and Ctrl held as given.
void PressInRegister(HWND window, WPARAM key, bool shift, bool control) {
  // The register is in the test's own thread, so it sees the key table set here when it asks
  // whether Shift or Ctrl is down. The high bit, 0x80, marks a key as held.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(keys);
  // Sent, not posted, so that the key is handled while the table still shows Shift and Ctrl as
  // held.
  SendMessageA(window, WM_KEYDOWN, key, 0);
  // Releases both keys again, or later input in this thread would count as shifted.
  keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// Copies the 1-based selection list in its own order, which matters: its first item is the line
// from which Shift extends.
std::vector<int> SelectedPositions(const AccountWindow& account) {
  std::vector<int> positions;
  for (int32_t i = 1; i <= account.selection.count; ++i) positions.push_back(account.selection.Get(i));
  return positions;
}

// The pixels of the top edge of an entry's line on the screen, where the
// focus frame runs.
std::vector<COLORREF> LineTopEdge(HWND window, int position) {
  // Paints what is still pending, since the pixels are read from the screen and would otherwise
  // show the old state.
  UpdateWindow(window);
  // A position equal to scrollLine is at the top of the window. With scrollLine at 1, position 3
  // starts two line heights down.
  int y = (position - AccountOf(window)->scrollLine) * TheApp().lineHeight;
  HDC dc = GetDC(window);
  std::vector<COLORREF> pixels;
  // The first 48 pixels are enough to tell whether the edge is drawn. The window must be visible,
  // because GetPixel gives CLR_INVALID outside the visible area.
  for (int x = 0; x < 48; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

// Six entries, "A" to "F" in chronological order.
const char kSixEntries[] =
    "tallory\r\r\n10000\r\r\n"
    "none 3 1 1998 1 A UnCleared Deposit 100 \r\r\n"
    "none 3 2 1998 1 B UnCleared Deposit 200 \r\r\n"
    "none 3 3 1998 1 C UnCleared Deposit 300 \r\r\n"
    "none 3 4 1998 1 D UnCleared Deposit 400 \r\r\n"
    "none 3 5 1998 1 E UnCleared Deposit 500 \r\r\n"
    "none 3 6 1998 1 F UnCleared Deposit 600 \r\r\n";

}  // namespace

// Runs a table of keys on a register of six lines and after each one checks the focus line, the
// selection, each entry's own mark and the events a screen reader gets.
TEST_F(KeyboardTest, RegisterKeysMoveTheFocusLineSelectAndTellTheReader) {
  WriteBytes(folder_->File("keys.tly"), kSixEntries);
  HWND window = Open("keys.tly");
  AccountWindow& account = *AccountOf(window);
  SetForegroundWindow(frame_);
  SetFocus(window);
  // Records the accessibility events, which are checked afterwards per step by kind and window.
  EventHook hook;
  struct Step {
    WPARAM key;
    bool shift, control;
    // The position of the focus line after the key. The steps build on one another, so a row
    // inserted here changes what the later rows must expect.
    int focus;
    std::vector<int> selection;  // the last selected first
    DWORD event;                 // what the reader hears of the selection; 0 for nothing
    LONG child;
  };
  const Step steps[] = {
      {VK_DOWN, false, false, 2, {}, 0, 0},
      {VK_DOWN, false, false, 3, {}, 0, 0},
      {VK_SPACE, false, false, 3, {3}, EVENT_OBJECT_SELECTION, 3},
      {VK_DOWN, true, false, 4, {3, 4}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_DOWN, true, false, 5, {3, 4, 5}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_UP, true, false, 4, {3, 4}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_UP, false, false, 3, {3, 4}, 0, 0},
      {VK_UP, false, false, 2, {3, 4}, 0, 0},
      {VK_SPACE, false, true, 2, {2, 3, 4}, EVENT_OBJECT_SELECTIONADD, 2},
      {VK_SPACE, false, true, 2, {3, 4}, EVENT_OBJECT_SELECTIONREMOVE, 2},
      {VK_END, true, false, 6, {3, 4, 5, 6}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_HOME, true, false, 1, {3, 2, 1}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_NEXT, true, false, 6, {3, 4, 5, 6}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_PRIOR, true, false, 1, {3, 2, 1}, EVENT_OBJECT_SELECTIONWITHIN, CHILDID_SELF},
      {VK_DOWN, false, false, 2, {3, 2, 1}, 0, 0},
      {VK_SPACE, false, false, 2, {2}, EVENT_OBJECT_SELECTION, 2},
  };
  const DWORD selectionEvents[] = {EVENT_OBJECT_SELECTION, EVENT_OBJECT_SELECTIONADD, EVENT_OBJECT_SELECTIONREMOVE,
                                   EVENT_OBJECT_SELECTIONWITHIN};
  for (const Step& step : steps) {
    // Drops the events of the step before, so that whatever is found below was caused by this key.
    hook.Clear();
    PressInRegister(window, step.key, step.shift, step.control);
    // Labels a failure with the key's number and its modifiers, such as "40 with Shift" for
    // VK_DOWN.
    std::string name = std::to_string(step.key) + (step.shift ? " with Shift" : "") + (step.control ? " with Ctrl" : "");
    EXPECT_EQ(account.focusPosition, step.focus) << name;
    EXPECT_EQ(SelectedPositions(account), step.selection) << name;
    // The selection is held twice, in the list of positions and as a mark in each entry. The two
    // must agree on every line, including the lines not selected.
    for (int32_t position = 1; position <= account.entries.count; ++position) {
      bool listed = std::find(step.selection.begin(), step.selection.end(), position) != step.selection.end();
      EXPECT_EQ(account.entries.Get(position).selected == 1, listed) << name << ": line " << position << " drawn";
    }
    // Only the event named in the step may be heard. For a step with event 0 none of the four is
    // equal to it, so all four must be absent.
    for (DWORD event : selectionEvents) {
      const WinEvent* heard = hook.Last(event, window);
      EXPECT_EQ(heard != nullptr, event == step.event) << name << ": event " << std::hex << event;
      if (heard != nullptr && event == step.event) {
        // A change of one line names that line as the child, while a change of a whole range names
        // the register itself.
        EXPECT_EQ(heard->child, step.child) << name;
      }
    }
    // Keys such as Space leave the focus line where it is, so no focus event is demanded. One that
    // comes must name the right line.
    const WinEvent* focus = hook.Last(EVENT_OBJECT_FOCUS, window);
    if (focus != nullptr) {
      EXPECT_EQ(focus->child, step.focus) << name;
    }
  }
  // GetMenuState gives -1 for an item that does not exist, which also has the grayed bit set, so a
  // missing Delete item fails here too.
  EXPECT_FALSE(GetMenuState(TheApp().documentMenu, kCmdDelete, MF_BYCOMMAND) & MF_GRAYED) << "Delete is on with a selection";

  // A click selects as it always did, and the focus line follows it.
  LPARAM fifth = MAKELPARAM(20, (5 - account.scrollLine) * TheApp().lineHeight + 2);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, fifth);
  SendMessageA(window, WM_LBUTTONUP, 0, fifth);
  EXPECT_EQ(account.focusPosition, 5);
  EXPECT_EQ(SelectedPositions(account), (std::vector<int>{5, 2}));
  PressInRegister(window, VK_DOWN, true, false);
  EXPECT_EQ(SelectedPositions(account), (std::vector<int>{5, 6})) << "Shift extends from the line last selected";
}

TEST_F(KeyboardTest, RegisterDrawsTheFocusLineWhileItHasTheFocus) {
  WriteBytes(folder_->File("drawn.tly"), kSixEntries);
  HWND window = Open("drawn.tly");
  SetForegroundWindow(frame_);
  SetFocus(window);
  PressInRegister(window, VK_DOWN, false, false);
  PressInRegister(window, VK_DOWN, false, false);
  ASSERT_EQ(AccountOf(window)->focusPosition, 3);
  // Both samples are taken before the focus leaves, so later differences can come only from losing
  // or regaining it.
  std::vector<COLORREF> focused = LineTopEdge(window, 3), other = LineTopEdge(window, 4);
  SetFocus(nullptr);  // the frame itself would hand the focus back
  PumpMessages();
  EXPECT_NE(LineTopEdge(window, 3), focused) << "the frame goes with the focus";
  EXPECT_EQ(LineTopEdge(window, 4), other) << "no other line changes";
  SetFocus(window);
  PumpMessages();
  EXPECT_EQ(LineTopEdge(window, 3), focused) << "and comes back with it";
}

TEST_F(KeyboardTest, EnterModifiesAndDelDeletesWhatTheKeysSelected) {
  WriteBytes(folder_->File("edit.tly"), kSixEntries);
  HWND window = Open("edit.tly");
  AccountWindow& account = *AccountOf(window);
  SetForegroundWindow(frame_);
  SetFocus(window);
  for (WPARAM key : {VK_DOWN, VK_DOWN}) PressInRegister(window, key, false, false);
  PressInRegister(window, VK_SPACE, false, false);  // C
  PressInRegister(window, VK_DOWN, true, false);    // and D
  std::vector<std::string> modified;
  {
    // Notes which entry a dialog shows by its comment, so that the order in which the dialogs come
    // can be checked.
    auto read = [&](HWND dialog) {
      char comment[32] = "";
      GetDlgItemTextA(dialog, kEntryComment, comment, sizeof comment);
      modified.push_back(comment);
    };
    // Two dialogs are expected, one for each selected entry. The first is changed and confirmed
    // and the second canceled, so only C may change.
    DialogScript script({{"Checkbook Entry", {{kEntryAmount, "7.00"}}, kEntryOk, read},
                         {"Checkbook Entry", {}, IDCANCEL, read}});
    PressInRegister(window, VK_RETURN, false, false);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(modified, (std::vector<std::string>{"C", "D"})) << "the selection, from the line selected first";
  std::vector<std::string> comments;
  // Lists the comments in stored order, which shows that modifying neither moved, added nor lost
  // an entry.
  for (int32_t i = 1; i <= account.entries.count; ++i) comments.push_back(account.entries.Get(i).comment);
  // Stops the test on a mismatch, since the next check relies on the third entry being C.
  ASSERT_EQ(comments, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  // The amount is stored as text in cents, so 7.00 becomes "700".
  EXPECT_STREQ(account.entries.Get(3).amount, "700");
  EXPECT_EQ(account.focusPosition, 4) << "on D still";

  // Space replaces the old selection of C and D. Extending upwards then gives D, C and takes the
  // focus line to 3.
  PressInRegister(window, VK_SPACE, false, false);  // D alone
  PressInRegister(window, VK_UP, true, false);      // and C
  {
    // Deleting asks for confirmation first, so the script must be ready before the key is sent.
    DialogScript script({{"Just Checking", {}, IDOK}});
    PressInRegister(window, VK_DELETE, false, false);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  comments.clear();
  for (int32_t i = 1; i <= account.entries.count; ++i) comments.push_back(account.entries.Get(i).comment);
  EXPECT_EQ(comments, (std::vector<std::string>{"A", "B", "E", "F"}));
  EXPECT_EQ(account.focusPosition, 3) << "at the place of the line that went";
  EXPECT_EQ(StatusText(1), "4 Transactions/4 Uncleared");
}

TEST_F(KeyboardTest, ChangeOrRemovePasswordIsOneTabStopWithWholeCaptions) {
  WriteBytes(folder_->File("locked.tly"), kAccount);
  HWND window = Open("locked.tly");
  // The file has no password, so the open account is marked as protected in memory. The dialog
  // then has a password to change or remove.
  AccountOf(window)->passwordProtected = 1;
  SetField(AccountOf(window)->password, "Secret");
  std::vector<int> tabs, arrows;
  bool fits = false, removeChosen = false;
  {
    DialogScript script({{"File Password", {}, IDCANCEL, [&](HWND dialog) {
                            fits = CaptionFits(GetDlgItem(dialog, IDC_PASSWORD_CHANGE)) &&
                                   CaptionFits(GetDlgItem(dialog, IDC_PASSWORD_REMOVE));
                            // Tab is tried before the arrow, which would choose the other button.
                            // Leaving the Change button must skip Remove and go on to the two
                            // fields.
                            tabs = FocusWalk(dialog, IDC_PASSWORD_CHANGE, VK_TAB, 2);
                            arrows = FocusWalk(dialog, IDC_PASSWORD_CHANGE, VK_DOWN, 1);
                            // Read after the arrow walk, because it asks whether the arrow chose
                            // the button as well as moving to it.
                            removeChosen = IsDlgButtonChecked(dialog, IDC_PASSWORD_REMOVE) == BST_CHECKED;
                          }}});
    Command(kCmdPassword);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_TRUE(fits) << "both captions are shown whole";
  EXPECT_EQ(tabs, (std::vector<int>{IDC_PASSWORD_FIELD, IDC_PASSWORD_CONFIRM}));
  EXPECT_EQ(arrows, std::vector<int>{IDC_PASSWORD_REMOVE});
  EXPECT_TRUE(removeChosen) << "the arrow chooses the other button";
}

TEST_F(KeyboardTest, WrongPasswordIsSelectedForTheNextTry) {
  DLL<Entry> entries;
  // Writes a protected file without entries and with a balance of 500. The result 1 means success.
  ASSERT_EQ(WriteAccountFile(folder_->File("guarded.tly"), entries, 500, "Secret", 1), 1);
  int focused = 0;
  // The starting values, 1 and 0, differ from the selection expected below, so a message that
  // fills in nothing cannot pass.
  DWORD start = 1, end = 0;
  {
    // The text typed differs from the password only in its first letter's case, so it must be
    // refused. The password is then asked for again, and canceling that brings one last message.
    DialogScript script({{"Password", {{IDC_OPENPASSWORD_FIELD, "secret"}}, IDOK},
                         {"Incorrect Password", {}, IDOK},
                         {"Password", {}, IDCANCEL, [&](HWND dialog) {
                            focused = FocusedId();
                            SendDlgItemMessageA(dialog, IDC_OPENPASSWORD_FIELD, EM_GETSEL,
                                                reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                          }},
                         {"Tallory 95", {}, IDOK}});
    Open("guarded.tly");
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(focused, IDC_OPENPASSWORD_FIELD);
  EXPECT_EQ(start, 0u);
  // The six characters of "secret", so typing replaces the whole text.
  EXPECT_EQ(end, 6u) << "the whole rejected text is selected";
}

TEST_F(KeyboardTest, AddReminderStartsInItsFirstFieldAndTabsAsTheFieldsRead) {
  // The reminders belong to the whole program, so any left by another test are removed first.
  TheApp().reminders.allReminders.Clear();
  int first = 0;
  std::vector<int> tabs;
  {
    DialogScript script({{"Reminders", {}, kRemindersAdd},
                         {"Add a Reminder", {}, IDCANCEL, [&](HWND dialog) {
                            first = FocusedId();
                            // Seven presses go once round the dialog: six other stops and then the
                            // first field again. One stop more or fewer would shift the end of the
                            // list.
                            tabs = FocusWalk(dialog, first, VK_TAB, 7);
                          }},
                         {"Reminders", {}, kRemindersQuit}});
    Command(kCmdReminders);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(first, kAddReminderRemindDay);
  EXPECT_EQ(tabs, (std::vector<int>{kAddReminderDueDay, kAddReminderAmount, kAddReminderDescription, IDOK, IDCANCEL,
                                    kAddReminderHelp, kAddReminderRemindDay}));
}

TEST_F(KeyboardTest, EntryTypeButtonsAreOneGroupInTheOrderShown) {
  WriteBytes(folder_->File("types.tly"), kAccount);
  Open("types.tly");
  std::vector<int> noneChosen, arrows, oneChosen;
  {
    DialogScript script({{"Add Account Entries", {}, IDCANCEL, [&](HWND dialog) {
                            // Must run before the other walks, since the arrows choose a type and
                            // the point here is the group while none is chosen.
                            noneChosen = FocusWalk(dialog, kEntryCleared, VK_TAB, 2);
                            // The group has nine buttons, so the ninth press comes back round to
                            // the first.
                            arrows = FocusWalk(dialog, kButtonCheck, VK_DOWN, 9);
                            // Chooses Debit Card as a click would. The next walk starts at the
                            // same control as the first, but Tab must now enter the group at this
                            // button and not at Check.
                            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kButtonDebitCard, BN_CLICKED),
                                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, kButtonDebitCard)));
                            oneChosen = FocusWalk(dialog, kEntryCleared, VK_TAB, 2);
                          }}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(noneChosen, (std::vector<int>{kButtonCheck, kEntryOk})) << "Tab enters the group while no type is chosen";
  EXPECT_EQ(arrows, (std::vector<int>{kButtonVoidedCheck, kButtonAtm, kButtonDebitCard, kButtonAutomatic,
                                      kButtonDeposit, kButtonInterest, kButtonOtherIncrease, kButtonOtherDebit,
                                      kButtonCheck}));
  EXPECT_EQ(oneChosen, (std::vector<int>{kButtonDebitCard, kEntryOk})) << "Tab enters at the chosen type";
}

// Typed into the real comment box: completion, then QuickFill on Tab.
TEST_F(KeyboardTest, TypedPayeeCompletesAndTabFillsTheRepeatedEntry) {
  WriteBytes(folder_->File("repeat.tly"),
             "tallory\r\r\n10000\r\r\n"
             "none 3 7 1998 9 Groceries UnCleared DebitCard 5420 \r\r\n"
             "none 1 2 1998 11 GROUND rent UnCleared DebitCard 100 \r\r\n");
  Open("repeat.tly");
  int mnemonicFocus = 0, filledFocus = 0;
  std::string completed, amount, description;
  // The starting values differ from the expected ones, so each must really be filled in by the
  // dialog.
  DWORD selStart = 0, selEnd = 0, amountStart = 1, amountEnd = 0;
  bool debitCard = false;
  {
    DialogScript script({{"Add Account Entries", {}, IDCANCEL, [&](HWND dialog) {
                            // Alt+M reaches a dialog as WM_SYSCHAR, with bit 29 saying that Alt is
                            // held. The dialog manager then looks for the control with that
                            // mnemonic.
                            MSG alt = {GetFocus(), WM_SYSCHAR, 'm', 1 << 29, GetTickCount(), {}};
                            IsDialogMessageA(dialog, &alt);
                            // The focus is on the edit control inside the combo box, so the combo
                            // box's id has to come from the parent.
                            mnemonicFocus = GetDlgCtrlID(GetParent(GetFocus()));
                            // Both payees in the file begin with these letters if case is ignored.
                            // The completion expected is Groceries, the one with the later date.
                            for (char c : std::string("Gro")) SendMessageA(GetFocus(), WM_CHAR, c, 1);
                            completed = WindowText(GetDlgItem(dialog, kEntryComment));
                            SendDlgItemMessageA(dialog, kEntryComment, CB_GETEDITSEL,
                                                reinterpret_cast<WPARAM>(&selStart),
                                                reinterpret_cast<LPARAM>(&selEnd));
                            // Leaving the comment box is what fills in the rest, so the amount,
                            // type and description are read only after this.
                            PressKey(dialog, VK_TAB);
                            filledFocus = FocusedId();
                            amount = WindowText(GetDlgItem(dialog, kEntryAmount));
                            SendDlgItemMessageA(dialog, kEntryAmount, EM_GETSEL,
                                                reinterpret_cast<WPARAM>(&amountStart),
                                                reinterpret_cast<LPARAM>(&amountEnd));
                            debitCard = IsDlgButtonChecked(dialog, kButtonDebitCard) == BST_CHECKED;
                            description = WindowText(GetDlgItem(dialog, kEntryDescription));
                          }},
                         {"Just Checking", {}, IDNO}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(mnemonicFocus, kEntryComment) << "Alt+M reaches the comment box";
  EXPECT_EQ(completed, "Groceries");
  EXPECT_EQ(selStart, 3u);
  // Groceries has nine letters and three were typed, so the selection runs from 3 to 9 and the
  // next letter typed would replace it.
  EXPECT_EQ(selEnd, 9u) << "the part not typed is selected";
  // The earlier entry holds 5420 cents, shown as 54.20. These five characters are the selection
  // from 0 to 5 checked below.
  EXPECT_EQ(amount, "54.20");
  EXPECT_TRUE(debitCard);
  EXPECT_EQ(filledFocus, kEntryAmount);
  EXPECT_EQ(amountStart, 0u);
  EXPECT_EQ(amountEnd, 5u) << "the filled amount is selected";
  EXPECT_EQ(description, "Filled from 3/7/98: Debit Card 54.20");
}

TEST_F(KeyboardTest, MainWindowSettingsTabsToEachQuestionAndItsArrowsWalkIt) {
  std::vector<int> tabs, balanceArrows, colourArrows;
  std::vector<int> checkedAfterArrows;
  int checkedBalance = 0, checkedColour = 0;
  // The one checked button of a set; -1 when there is not exactly one.
  auto checked = [](HWND dialog, std::initializer_list<int> radios) {
    int found = -1, count = 0;
    for (int id : radios)
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) found = id, ++count;
    return count == 1 ? found : -1;
  };
  // Each set is in the order in which the arrows must walk it.
  const auto balances = {IDC_MAIN_BOTH, IDC_MAIN_CLEARED, IDC_MAIN_UNCLEARED};
  const auto colours = {IDC_MAIN_BLUE, IDC_MAIN_RED, IDC_MAIN_GREEN, IDC_MAIN_BLACK};
  {
    DialogScript script({{"Main Window Settings", {}, IDCANCEL, [&](HWND dialog) {
                            // Both answers are read before any walk, because the arrows change
                            // them and the Tab walk must stop at the buttons checked when the
                            // dialog opened.
                            checkedBalance = checked(dialog, balances);
                            checkedColour = checked(dialog, colours);
                            // Six presses from OK go once round the dialog and end on OK again.
                            tabs = FocusWalk(dialog, IDOK, VK_TAB, 6);
                            balanceArrows = FocusWalk(dialog, IDC_MAIN_BOTH, VK_DOWN, 3);
                            // There are four colours, so three presses stop at the last one,
                            // Black. The three balance choices above have come back round to the
                            // first.
                            colourArrows = FocusWalk(dialog, IDC_MAIN_BLUE, VK_DOWN, 3);
                            checkedAfterArrows = {checked(dialog, balances), checked(dialog, colours)};
                          }}});
    Command(kCmdMainSettings);
    EXPECT_TRUE(script.Done());
  }
  // If a question had no answer or more than one checked, its expected value is -1, which is no
  // control's id, and the comparison fails.
  EXPECT_EQ(tabs, (std::vector<int>{checkedBalance, checkedColour, IDC_MAIN_BACKUPS, IDCANCEL, IDC_MAIN_HELP, IDOK}))
      << "Tab stops once in each question, at its answer";
  EXPECT_EQ(balanceArrows, (std::vector<int>{IDC_MAIN_CLEARED, IDC_MAIN_UNCLEARED, IDC_MAIN_BOTH}));
  EXPECT_EQ(colourArrows, (std::vector<int>{IDC_MAIN_RED, IDC_MAIN_GREEN, IDC_MAIN_BLACK}));
  EXPECT_EQ(checkedAfterArrows, (std::vector<int>{IDC_MAIN_BOTH, IDC_MAIN_BLACK})) << "the arrows choose";
}

TEST_F(KeyboardTest, CustomizeCommentsTabsAsItsControlsAreLaidOut) {
  WriteBytes(folder_->File("tabs.tly"), kAccount);
  Open("tabs.tly");
  std::vector<int> tabs;
  {
    // The inner dialog is walked while it is open and then closed with OK. The last step closes
    // the outer dialog, without which the command would not return.
    DialogScript script({{"Add Account Entries", {}, kEntryCustomize},
                         {"Customize Comments", {}, kCustomizeOk,
                          [&](HWND dialog) { tabs = FocusWalk(dialog, kCustomizeNew, VK_TAB, 8); }},
                         {"Add Account Entries", {}, IDCANCEL}});
    Command(kCmdAddEntries);
    EXPECT_TRUE(script.Done());
  }
  // The new comment with its button, the list with its buttons, then the
  // dialog's own.
  EXPECT_EQ(tabs, (std::vector<int>{kCustomizeAdd, kCustomizeList, kCustomizeDelete, kCustomizeTop,
                                    kCustomizeAlphabetize, kCustomizeOk, kCustomizeHelp, kCustomizeNew}));
}

TEST_F(KeyboardTest, RemindersListScrollsToItsLongestLine) {
  ReminderState& state = TheApp().reminders;
  state.allReminders.Clear();
  Reminders reminder = {"12", "15", "2098", "12", "20", "2098", "123,456,789,012,345.00", "Quarterly insurance bill"};
  // Inserting after position 0 puts the reminder first. Its long amount and description make the
  // line wider than the list.
  state.allReminders.InsertAfter(0, reminder);
  int extent = 0;
  RECT client = {};
  bool barUsable = false;
  {
    DialogScript script({{"Reminders", {}, kRemindersQuit, [&](HWND dialog) {
                            HWND list = GetDlgItem(dialog, kRemindersList);
                            // A list box does not work out this width from its lines. The program
                            // has to set it, and the horizontal bar has something to scroll only
                            // when it exceeds the client width.
                            extent = static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
                            GetClientRect(list, &client);
                            SCROLLBARINFO bar = {};
                            // GetScrollBarInfo fails unless the structure's size is filled in
                            // first.
                            bar.cbSize = sizeof bar;
                            // The first state describes the bar as a whole. It must be neither
                            // hidden nor disabled, since a wide extent alone does not show that
                            // the user can scroll.
                            barUsable = GetScrollBarInfo(list, OBJID_HSCROLL, &bar) &&
                                        !(bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));
                          }}});
    Command(kCmdReminders);
    EXPECT_TRUE(script.Done());
  }
  // Done before the checks, so the reminder is gone for later tests whatever they find.
  state.allReminders.Clear();
  EXPECT_GT(extent, client.right) << "the line is wider than the list";
  EXPECT_TRUE(barUsable);
}
