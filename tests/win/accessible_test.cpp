// What a screen reader reads of the program, asked through oleacc as a
// reader asks, and the events it follows.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "entry/entrydialog.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"
#include "ui/listaccessible_win.h"

namespace {

// Amounts are in cents, 10000 being an opening balance of 100.00. The check is uncleared, so the
// cleared balance runs 100.00 after it, 600.00 after the deposit of 500.00 and 580.00 after the
// withdrawal of 20.00.
const char kAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent UnCleared Check 3000 \r\r\n"
    "none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n"
    "none 4 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n";

// Returns a reference the caller owns and must Release, or null when oleacc gives no object for
// the window's client area.
IAccessible* ObjectOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// IAccessible takes its target as a VT_I4 variant: 0, which is CHILDID_SELF, means the object
// itself, and its children are numbered from 1.
VARIANT Child(LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  return id;
}

// The name, value and description getters share one signature, so a member pointer lets one helper
// call them. "(none)" covers both a failed call and an element without that text.
std::string TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object, LONG child) {
  BSTR name = nullptr;
  // S_OK is compared exactly, because S_FALSE, the usual answer for "no such text", would pass a
  // SUCCEEDED test.
  if ((object->*get)(Child(child), &name) != S_OK || name == nullptr) return "(none)";
  char text[512] = "";
  WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof text, nullptr, nullptr);
  SysFreeString(name);
  return text;
}

std::string NameOf(IAccessible* object, LONG child) { return TextOf(&IAccessible::get_accName, object, child); }

// What a reader hears of a dialog's control: its name, then each line's
// name, its value when it has one, and whether its state is checked.
std::vector<std::string> Spoken(HWND dialog, int id) {
  IAccessible* object = ObjectOf(GetDlgItem(dialog, id));
  if (object == nullptr) return {"(no object)"};
  // The list's own name goes to index 0, so a line's index in the result equals its child number;
  // a list of two lines gives three strings.
  std::vector<std::string> spoken = {NameOf(object, CHILDID_SELF)};
  LONG count = 0;
  object->get_accChildCount(&count);
  for (LONG child = 1; child <= count; ++child) {
    VARIANT state;
    VariantInit(&state);
    object->get_accState(Child(child), &state);
    std::string value = TextOf(&IAccessible::get_accValue, object, child);
    spoken.push_back(NameOf(object, child) + (value != "(none)" ? ", " + value : "") +
                     (state.lVal & STATE_SYSTEM_CHECKED ? " [checked]" : ""));
  }
  object->Release();
  return spoken;
}

// Reads a role or a state; -1 stands for a failed call or an answer that is not a VT_I4.
LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object, LONG child) {
  VARIANT value;
  VariantInit(&value);
  return SUCCEEDED((object->*get)(Child(child), &value)) && value.vt == VT_I4 ? value.lVal : -1;
}

class AccessibleTest : public ProgramSuite {
 protected:
  static void SetUpTestSuite() {
    // COM comes up before ProgramSuite's own set-up and goes down after its tear-down, so the
    // objects used in the tests live within COM's lifetime.
    CoInitialize(nullptr);
    ProgramSuite::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    ProgramSuite::TearDownTestSuite();
    CoUninitialize();
  }
  void TearDown() override { CloseRegisters(); }
};

}  // namespace

// Compares the constant used by ObjectOf with IID_IAccessible in text form; the buffer holds the
// 38 characters of a GUID in braces and the terminator.
TEST(AccessibleInterface, IdentifierIsTheSystemOne) {
  wchar_t text[40] = L"";
  StringFromGUID2(kAccessibleIid, text, 40);
  EXPECT_STREQ(text, L"{618736E0-3C3D-11CF-810C-00AA00389B71}");
}

TEST_F(AccessibleTest, RegisterGivesEachEntryItsLine) {
  WriteBytes(folder_->File("speak.tly"), kAccount);
  HWND window = Open("speak.tly");
  IAccessible* object = ObjectOf(window);
  ASSERT_NE(object, nullptr);
  LONG count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(NameOf(object, 1), "Check 101, debit 30.00, 3/7/98, uncleared, cleared balance 100.00, Rent");
  EXPECT_EQ(NameOf(object, 3), "ATM withdrawal, debit 20.00, 4/2/98, cleared, cleared balance 580.00, Cash");
  EXPECT_EQ(NameOf(object, 0), "speak.tly");
  EXPECT_EQ(Number(&IAccessible::get_accRole, object, 0), ROLE_SYSTEM_LIST);
  EXPECT_EQ(Number(&IAccessible::get_accRole, object, 2), ROLE_SYSTEM_LISTITEM);
  EXPECT_TRUE(Number(&IAccessible::get_accState, object, 2) & STATE_SYSTEM_SELECTABLE);

  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(2)), S_OK);
  // accLocation answers in screen coordinates, so the expected corner is converted too. Entry 2
  // starts two line heights down the client area, which leaves one line's height above entry 1.
  POINT corner = {0, 2 * TheApp().lineHeight};
  ClientToScreen(window, &corner);
  EXPECT_EQ(left, corner.x);
  EXPECT_EQ(top, corner.y);
  EXPECT_EQ(height, TheApp().lineHeight);
  VARIANT hit;
  ASSERT_EQ(object->accHitTest(left + 5, top + 2, &hit), S_OK);
  EXPECT_EQ(hit.lVal, 2);
  object->Release();
}

TEST_F(AccessibleTest, ReaderHearsFocusSelectionAndStatus) {
  WriteBytes(folder_->File("hear.tly"), kAccount);
  HWND window = Open("hear.tly");
  // The register gets the keyboard focus before the hook is made, so that the focus event looked
  // up below stems from the key and not from SetFocus.
  SetForegroundWindow(frame_);
  SetFocus(window);
  EventHook hook;
  SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  const WinEvent* focus = hook.Last(EVENT_OBJECT_FOCUS, window);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->object, OBJID_CLIENT);
  IAccessible* object = ObjectOf(window);
  ASSERT_NE(object, nullptr);
  // The name is asked for with the child number the event carried, as a reader would do it; the
  // Down key has led to the second entry, the deposit.
  EXPECT_EQ(NameOf(object, focus->child),
            "Deposit, credit 500.00, 3/15/98, cleared, cleared balance 600.00, Salary");
  EXPECT_TRUE(Number(&IAccessible::get_accState, object, focus->child) & STATE_SYSTEM_FOCUSED);

  // Entry n is drawn on row n less the lines scrolled off: with scrollLine 0 the third entry is on
  // row 3, with 1 on row 2. Two pixels more put the click inside the row.
  int row = 3 - AccountOf(window)->scrollLine;  // the third entry
  LPARAM third = MAKELPARAM(20, row * TheApp().lineHeight + 2);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, third);
  SendMessageA(window, WM_LBUTTONUP, 0, third);
  const WinEvent* selected = hook.Last(EVENT_OBJECT_SELECTIONADD, window);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->child, 3);
  EXPECT_TRUE(Number(&IAccessible::get_accState, object, 3) & STATE_SYSTEM_SELECTED);

  Command(kCmdSortLowToHigh);
  EXPECT_NE(hook.Last(EVENT_OBJECT_NAMECHANGE, TheApp().statusBar), nullptr);

  // The default action modifies the line it is done on, in the entry
  // dialog, whose boxes have their labels' names.
  Command(kCmdSortChronological);
  // Date order puts check 101 back at child 1. With the selection cleared, the entry that opens
  // must come from the child number passed to the action and not from the click on entry 3.
  Command(kCmdUnselectAll);
  std::string opened, boxName;
  {
    DialogScript script({{"Checkbook Entry", {}, IDCANCEL, [&](HWND entry) {
                            char check[16] = "";
                            GetDlgItemTextA(entry, kEntryCheckNumber, check, sizeof check);
                            opened = check;
                            if (IAccessible* box = ObjectOf(GetDlgItem(entry, kEntryCheckNumber))) {
                              boxName = NameOf(box, CHILDID_SELF);
                              box->Release();
                            }
                          }}});
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
    // Pumping first lets an action that posts its work and returns at once still open its dialog
    // before the script is checked.
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(opened, "101");
  EXPECT_EQ(boxName, "Check Number");
  object->Release();
}

TEST_F(AccessibleTest, AuditListAndGraphPictureSpeak) {
  WriteBytes(folder_->File("audit.tly"),
             "tallory\r\r\n100000\r\r\n"
             "101 3 7 1998 4 Rent UnCleared Check 30000 \r\r\n"
             "103 4 7 1998 5 Phone Cleared Check 4000 \r\r\n"
             "105 5 7 1998 4 Rent UnCleared Check 30000 \r\r\n");
  Open("audit.tly");
  std::vector<std::string> audit;
  std::string graphName, graphDescription;
  {
    // The first step presses Uncleared; the second finds the dialog with its list filled, reads it
    // in the callback and then presses Quit.
    DialogScript script({
        {"Tallory Audit", {}, kAuditUncleared},
        {"Tallory Audit", {}, kAuditQuit, [&](HWND dialog) { audit = Spoken(dialog, kAuditList); }},
    });
    Command(kCmdAudit);
    EXPECT_TRUE(script.Done());
  }
  ASSERT_EQ(audit.size(), 3u);
  EXPECT_EQ(audit[1], "Check: 101, Amount: 300.00, Description: Rent");
  EXPECT_EQ(audit[2], "Check: 105, Amount: 300.00, Description: Rent");
  {
    auto look = [&](HWND dialog) {
      IAccessible* picture = ObjectOf(GetDlgItem(dialog, kGraphSurface));
      // ASSERT returns from the lambda alone, so on failure the test goes on, and the checks at
      // its end fail on empty strings.
      ASSERT_NE(picture, nullptr);
      graphName = NameOf(picture, CHILDID_SELF);
      graphDescription = TextOf(&IAccessible::get_accDescription, picture, CHILDID_SELF);
      picture->Release();
    };
    DialogScript script({
        {"Tallory Graph", {}, kGraphPayeesButton},
        {"Pie Graph of The People or Companies You Made Checks Out To", {}, kGraphQuit, look},
    });
    Command(kCmdGraph);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(graphName, "Pie Graph of The People or Companies You Made Checks Out To");
  // Rent is 300.00 twice, 600.00 of 640.00, or 93.75%; Phone is 40.00 of 640.00, or 6.25%. Cleared
  // and uncleared checks both count.
  EXPECT_EQ(graphDescription, "Rent 93.75%, Phone 6.25%");
}

TEST_F(AccessibleTest, BoxesWithoutALabelBeforeThemAreNamed) {
  WriteBytes(folder_->File("names.tly"), kAccount);
  Open("names.tly");
  std::vector<std::string> names;
  auto read = [&](std::vector<int> ids) {
    // ids is captured by value because the returned callback runs when a dialog opens, after the
    // parameter is gone; names is the test's own vector and outlives the script.
    return [&names, ids](HWND dialog) {
      for (int id : ids) {
        IAccessible* object = ObjectOf(GetDlgItem(dialog, id));
        names.push_back(object != nullptr ? NameOf(object, CHILDID_SELF) : "(no object)");
        if (object != nullptr) object->Release();
      }
    };
  };
  // The edit part of the comment box, where the caret is.
  auto readCommentEdit = [&](HWND dialog) {
    COMBOBOXINFO parts = {};
    // GetComboBoxInfo fails unless cbSize is set; hwndItem is then the edit box inside the combo
    // box, a window with an object of its own.
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(GetDlgItem(dialog, kEntryComment), &parts);
    IAccessible* object = ObjectOf(parts.hwndItem);
    names.push_back(object != nullptr ? NameOf(object, CHILDID_SELF) : "(no object)");
    if (object != nullptr) object->Release();
  };
  // One step for each command below, in the same order. names gathers across the three dialogs: 2
  // from the graph, 7 from the audit and 4 from the entry dialog, 13 in the order of the ids.
  DialogScript script({
      {"Tallory Graph", {}, kGraphQuit, read({kGraphStartYear, kGraphEndDay})},
      {"Tallory Audit", {}, kAuditQuit,
       read({kAuditCheckDatesToMonth, kAuditWithdrawalsFrom, kAuditList, kAuditChecksBetween,
             kAuditWithdrawalsBetween, kAuditCheckDatesBetween, kAuditWithdrawalDatesBetween})},
      {"Add Account Entries", {}, IDCANCEL,
       [&](HWND dialog) {
         read({kEntryDescription, kEntryDayLater, kEntryDayEarlier})(dialog);
         readCommentEdit(dialog);
       }},
  });
  Command(kCmdGraph);
  Command(kCmdAudit);
  Command(kCmdAddEntries);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(names, (std::vector<std::string>{"Year of the start date", "Day of the end date",
                                             "Month of the last check date", "Lowest amount of withdrawals",
                                             "Entries found", "Checks Between", "Withdrawals Between",
                                             "Checks Dated Between", "Withdrawals Dated Between", "Last entry",
                                             "One day later", "One day earlier", "Comments"}));
}

TEST_F(AccessibleTest, ReconcileListSaysEachLineAndItsTick) {
  WriteBytes(folder_->File("reconcile.tly"), "tallory\r\r\n10000\r\r\n"
                                             "101 3 7 1998 4 Rent UnCleared Check 3000 \r\r\n"
                                             "none 4 2 1998 4 Cash UnCleared ATMWithdrawal 2000 \r\r\n");
  Open("reconcile.tly");
  std::vector<std::string> spoken;
  auto tickFirst = [&](HWND dialog) {
    // LB_SETCURSEL sends the dialog no notification, so the double click is sent by hand, in the
    // form the list box would use.
    SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TICKLIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TICKLIST)));
    spoken = Spoken(dialog, IDC_TICKLIST);
  };
  DialogScript script({{"Reconcile", {}, IDCANCEL, tickFirst}});
  Command(kCmdReconcile);
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(spoken.size(), 3u);  // the list, and its uncleared entries
  EXPECT_EQ(spoken[0], "Entries to reconcile");
  EXPECT_EQ(spoken[1], "3/7/98  Check (101)   -30.00  Rent, ticked [checked]");
  EXPECT_EQ(spoken[2], "4/2/98  ATM Withdrawal  -20.00  Cash, not ticked");
}

// A tick given or taken, with the space bar or a double click, is heard at
// once; the statement's lines have their list's name.
TEST_F(AccessibleTest, TickListsTellEachTickAsItChanges) {
  WriteBytes(folder_->File("ticks.tly"), "tallory\r\r\n10000\r\r\n"
                                         "101 3 7 1998 4 Rent UnCleared Check 3000 \r\r\n"
                                         "none 4 2 1998 4 Cash UnCleared ATMWithdrawal 2000 \r\r\n");
  // One statement line in QIF: date 3/20/98, amount -3.50, payee Cafe, with ^ ending the record.
  WriteBytes(folder_->File("ticks.qif"), "!Type:Bank\r\nD3/20/98\r\nT-3.50\r\nPCafe\r\n^\r\n");
  Open("ticks.tly");
  std::vector<std::string> preview, reconcile;
  std::string balance, difference;
  std::vector<LONG> changed;
  // Space on the first line given, then a double click on the next.
  auto toggle = [&](HWND dialog, std::vector<std::string>& spoken, std::vector<int> lines) {
    HWND list = GetDlgItem(dialog, IDC_TICKLIST);
    EventHook hook;
    for (size_t i = 0; i < lines.size(); ++i) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(lines[i]), 0);
      if (i == 0) SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
      else SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TICKLIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      const WinEvent* heard = hook.Last(EVENT_OBJECT_STATECHANGE, list);
      // 0 marks a tick that raised no event for the list's client object; it can't be mistaken for
      // a line, as these begin at 1.
      changed.push_back(heard != nullptr && heard->object == OBJID_CLIENT ? heard->child : 0);
      // Without this a silent second tick would be credited with the first one's event.
      hook.Clear();
    }
    spoken = Spoken(dialog, IDC_TICKLIST);
  };
  {
    auto typePath = [](HWND dialog) {
      for (int box : {1152, 1148})
        if (GetDlgItem(dialog, box) != nullptr) SetDlgItemTextA(dialog, box, folder_->File("ticks.qif").c_str());
    };
    DialogScript script({{"Open", {}, IDOK, typePath},
                         {"Import Statement", {}, IDCANCEL, [&](HWND dialog) { toggle(dialog, preview, {0}); }}});
    Command(kCmdImportStatement);
    PumpMessages();
    EXPECT_TRUE(script.Done());
  }
  {
    auto look = [&](HWND dialog) {
      balance = WindowText(GetDlgItem(dialog, IDC_RECONCILE_BALANCE));
      difference = WindowText(GetDlgItem(dialog, IDC_RECONCILE_DIFFERENCE));
      toggle(dialog, reconcile, {1, 0});
    };
    DialogScript script({{"Reconcile", {}, IDCANCEL, look}});
    Command(kCmdReconcile);
    EXPECT_TRUE(script.Done());
  }
  ASSERT_EQ(preview.size(), 2u);
  EXPECT_EQ(preview[0], "Statement lines");
  // The statement's line was toggled once, so it was ticked when the preview opened; the two
  // reconcile lines go the other way.
  EXPECT_NE(preview[1].find(", not ticked"), std::string::npos) << preview[1];
  EXPECT_EQ(reconcile, (std::vector<std::string>{"Entries to reconcile",
                                                 "3/7/98  Check (101)   -30.00  Rent, ticked [checked]",
                                                 "4/2/98  ATM Withdrawal  -20.00  Cash, ticked [checked]"}));
  // List indexes start at 0 and child numbers at 1: the preview's index 0 gives 1, then index 1 by
  // space gives 2 and index 0 by double click gives 1.
  EXPECT_EQ(changed, (std::vector<LONG>{1, 2, 1}));
  EXPECT_EQ(balance, "") << "no statement gave an ending balance";
  EXPECT_EQ(difference, "Difference to the statement: type the ending balance");
}
