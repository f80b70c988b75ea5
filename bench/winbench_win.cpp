// Times the real frame and register window on made-up accounts: every action
// as a user starts it (messages to the windows, dialogs answered), each
// followed by the repaint it causes; the audit, graph and what-if dialogs'
// steps run inside the open dialog. Run under Wine:
//
//   tallory_winbench [N,N,...]   accounts of N entries (default 10000,100000,1000000)
//
// CPU is the program thread's user and kernel time (the dialogs' waiting for
// their answers does not count); wall is the elapsed time.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "analysis/whatif.h"
#include "bench/accountgen.h"
#include "bench/statementgen.h"
#include "entry/entrydialog.h"
#include "model/backups.h"
#include "model/commentindex.h"
#include "model/keycache.h"
#include "register/recovery.h"
#include "register/registerlogic.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "resources/resource.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "statements/statements_win.h"
#include "tests/win/uidriver.h"
#include "ui/listaccessible_win.h"

namespace {

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& time) {
    return (static_cast<double>(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Dispatches what is waiting, without sleeping.
void Settle() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Runs an action `repeat` times, each followed by its repaint, and prints the
// time of one.
void Timed(HWND window, const char* action, int repeat, const std::function<void()>& act) {
  double cpu = ThreadCpuSeconds(), wall = WallSeconds();
  for (int i = 0; i < repeat; ++i) {
    act();
    if (IsWindow(window)) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
  }
  cpu = (ThreadCpuSeconds() - cpu) / repeat;
  wall = (WallSeconds() - wall) / repeat;
  std::printf("  %-34s %10.1f ms CPU %10.1f ms wall%s\n", action, cpu * 1000, wall * 1000,
              repeat > 1 ? (" (each of " + std::to_string(repeat) + ")").c_str() : "");
  std::fflush(stdout);
}

void Command(int id) { SendMessageA(TheApp().frame, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void Key(HWND window, WPARAM key, bool control = false) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(keys);
  SendMessageA(window, WM_KEYDOWN, key, 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// What a screen reader asks of the register at each move: how many lines,
// and the words of the line with the focus.
void ReaderAsks(HWND window, const char* action) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(&object))))
    return;
  VARIANT focus;
  VariantInit(&focus);
  object->get_accFocus(&focus);
  if (focus.vt != VT_I4 || focus.lVal == CHILDID_SELF) {
    focus.vt = VT_I4;
    focus.lVal = AccountOf(window)->focusPosition;
  }
  Timed(window, action, 20, [&] {
    LONG count = 0;
    object->get_accChildCount(&count);
    BSTR name = nullptr;
    object->get_accName(focus, &name);
    SysFreeString(name);
  });
  object->Release();
}

HWND Open(const std::string& path, const std::string& title) {
  OpenRequest& request = TheApp().openRequest;
  request.openExisting = 1;
  SetField(request.path, path);
  SetField(request.title, title);
  request.recentSlot = 0;
  return CreateRegisterWindow();
}

void Close(HWND window) {
  if (!IsWindow(window)) return;
  AccountOf(window)->modified = 0;
  SendMessageA(TheApp().mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  Settle();
}

// A statement of 10,000 lines: read, matched and shown in the preview, then
// cancelled; then imported whole and undone.
void MeasureImport(HWND window, AccountWindow& account, const std::string& folder) {
  std::string path = folder + "\\statement.ofx";
  std::string statement = GeneratedStatement(account.entries, 10000, 2020);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(statement.data(), 1, statement.size(), file);
  std::fclose(file);
  Timed(window, "Import 10000 lines: preview, Cancel", 1, [&] {
    DialogScript script({{"Import Statement", {}, IDCANCEL}});
    ImportStatementFile(window, account, path, TheApp().startupDirectory);
  });
  Timed(window, "Import 10000 lines: all imported", 1, [&] {
    DialogScript script({{"Import Statement", {}, IDOK}});
    ImportStatementFile(window, account, path, TheApp().startupDirectory);
  });
  Timed(window, "Undo the import", 1, [&] { Command(kCmdUndo); });
  DeleteFileA(path.c_str());
}

// A button of an open dialog clicked.
void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Runs `steps` inside the dialog that `command` opens, then clicks `quit`.
void InsideDialog(int command, const char* title, int quit, const std::function<void(HWND)>& steps) {
  DialogScript script({{title, {}, quit, steps}});
  Command(command);
}

// The reconcile list of every uncleared entry, all ticked, then cancelled.
void MeasureReconcile(HWND window) {
  int lines = 0;
  Timed(window, "Reconcile: open, Tick All, Cancel", 1, [&] {
    DialogScript script({{"Reconcile", {}, IDCANCEL, [&](HWND dialog) {
                            Press(dialog, IDC_RECONCILE_TICKALL);
                            lines = static_cast<int>(SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_GETCOUNT, 0, 0));
                          }}});
    Command(kCmdReconcile);
  });
  std::printf("  %-34s %d lines\n", "", lines);
  // A difference that nothing explains: the search of combinations runs to
  // its bound.
  int causes = 0;
  Timed(window, "Reconcile: Find the Difference", 1, [&] {
    DialogScript script({{"Reconcile", {{IDC_RECONCILE_BALANCE, "0.01"}}, IDC_RECONCILE_FIND},
                         {"Find the Difference", {}, IDCANCEL, [&](HWND dialog) {
                            causes = static_cast<int>(SendDlgItemMessageA(dialog, IDC_DIFFERENCE_LIST, LB_GETCOUNT, 0, 0));
                          }},
                         {"Reconcile", {}, IDCANCEL}});
    Command(kCmdReconcile);
  });
  std::printf("  %-34s %d lines\n", "", causes);
}

// What the journal of unsaved changes costs each change, the same steps
// timed with it and without it (ended, so that nothing is written); then a
// journal of 1,000 changes restored on opening, beside the plain open.
void MeasureJournal(HWND& window, const std::string& path, const std::string& title, const std::string& folder) {
  std::string statement = folder + "\\journal.ofx";
  {
    std::string text = GeneratedStatement(AccountOf(window)->entries, 10000, 2021);
    std::FILE* file = std::fopen(statement.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  for (bool journaled : {true, false}) {
    AccountWindow& account = *AccountOf(window);
    if (!journaled) account.journal.End();
    auto named = [journaled](const char* step) { return std::string(step) + (journaled ? " (journal)" : " (no journal)"); };
    Timed(window, named("Enter one entry").c_str(), 1, [&] {
      DialogScript script({{"Add Account Entries", {{kEntryAmount, "12.34"}}, kButtonDeposit},
                           {"Add Account Entries", {}, kEntryOk},
                           {"Add Account Entries", {}, IDCANCEL}});
      Command(kCmdAddEntries);
    });
    Timed(window, named("Delete one entry").c_str(), 1, [&] {
      UnselectAll(account);
      ToggleSelection(account, account.entries.count / 2);
      DialogScript script({{"Just Checking", {}, IDOK}});
      Command(kCmdDelete);
    });
    Command(kCmdSelectAll);
    Timed(window, named("Select All + Delete").c_str(), 1, [&] {
      DialogScript script({{"Just Checking", {}, IDOK}});
      Command(kCmdDelete);
    });
    Command(kCmdUndo);
    Command(kCmdUnselectAll);
    std::string half = std::to_string(account.entries.count / 2);
    Timed(window, named("Purge half").c_str(), 1, [&] {
      DialogScript script({{"Purge Entries", {{IDC_PURGE_COUNT, half}}, IDOK}});
      Command(kCmdPurge);
    });
    Command(kCmdUndoPurge);
    Timed(window, named("Import 10000 lines").c_str(), 1, [&] {
      DialogScript script({{"Import Statement", {}, IDOK}});
      ImportStatementFile(window, account, statement, TheApp().startupDirectory);
    });
    Command(kCmdUndo);
  }
  DeleteFileA(statement.c_str());

  // 1,000 changes journaled after a save, then the program gone without
  // closing the account.
  Command(kCmdSave);
  AccountWindow& account = *AccountOf(window);
  for (int i = 0; i < 1000; ++i) {
    Entry entry = account.entries.Get(1 + (i * 97) % account.entries.count);
    if (i % 3 == 0) {
      SetField(entry.comment, "Change " + std::to_string(i));
      account.entries.InsertAfter(0, entry);
    } else if (i % 3 == 1) {
      ToggleCleared(account, 1 + (i * 89) % account.entries.count);
    } else {
      SetField(entry.amount, std::to_string(i));
      account.entries.Replace(1 + (i * 97) % account.entries.count, entry);
    }
    account.journal.Record(account);
  }
  Close(window);  // the journal stays, as after a crash
  Timed(nullptr, "Open, 1000 changes restored (Yes)", 1, [&] {
    DialogScript script({{"Tallory 95", {}, IDYES}});
    window = Open(path, title);
    UpdateWindow(window);
  });
  AccountOf(window)->journal.End();
}

// Every search, graph and question with the ranges the dialogs open with.
void MeasureAnalysis() {
  struct Button {
    const char* name;
    int id;
  };
  InsideDialog(kCmdAudit, "Tallory Audit", kAuditQuit, [](HWND dialog) {
    const Button searches[] = {{"Audit Uncleared Checks", kAuditUncleared},
                               {"Audit Checks Between", kAuditChecksBetween},
                               {"Audit Withdrawals Between", kAuditWithdrawalsBetween},
                               {"Audit Checks Dated Between", kAuditCheckDatesBetween},
                               {"Audit Withdrawals Dated Between", kAuditWithdrawalDatesBetween},
                               {"Audit Find By Comment (Rent)", kAuditByComment},
                               {"Audit Duplicate Checks", kAuditDuplicates},
                               {"Audit Missing Checks", kAuditMissing}};
    SetDlgItemTextA(dialog, kAuditComment, "Rent");
    for (const Button& search : searches) {
      Timed(dialog, search.name, 1, [&] { Press(dialog, search.id); });
      int lines = static_cast<int>(SendDlgItemMessageA(dialog, kAuditList, LB_GETCOUNT, 0, 0));
      std::printf("  %-34s %d lines\n", "", lines);
      if (search.id == kAuditWithdrawalDatesBetween) {
        HWND list = GetDlgItem(dialog, kAuditList);
        Timed(dialog, "Audit list: End", 1, [&] { SendMessageA(list, WM_KEYDOWN, VK_END, 0); });
        Timed(dialog, "Audit list: box dragged to 3/4", 1, [&] { DragScrollBox(list, 0.75); });
        std::printf("  %-34s line %d of %d\n", "(the list's top line)",
                    static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0)), lines);
      }
    }
  });
  InsideDialog(kCmdGraph, "Tallory Graph", kGraphQuit, [](HWND dialog) {
    const Button graphs[] = {{"Graph Balance", kGraphBalanceButton},     {"Graph Checks", kGraphChecksButton},
                             {"Graph Deposits", kGraphDepositsButton},   {"Graph Interest", kGraphInterestButton},
                             {"Graph ATM Withdrawals", kGraphAtmButton}, {"Graph All Withdrawals", kGraphWithdrawalsButton},
                             {"Pie-Payee", kGraphPayeesButton},          {"Pie-Credits", kGraphCreditsButton},
                             {"Pie-Debits", kGraphDebitsButton}};
    for (const Button& graph : graphs) Timed(dialog, graph.name, 1, [&] { Press(dialog, graph.id); });
  });
  InsideDialog(kCmdWhatIf, "What If...", kWhatIfQuit, [](HWND dialog) {
    SetDlgItemTextA(dialog, kWhatIfPayee, "Rent");
    SetDlgItemTextA(dialog, kWhatIfDebitAmount, "100.00");
    SetDlgItemTextA(dialog, kWhatIfDepositAmount, "100.00");
    Timed(dialog, "What If debits to Rent", 1, [&] { Press(dialog, kWhatIfDebitFigure); });
    Timed(dialog, "What If deposits", 1, [&] { Press(dialog, kWhatIfDepositFigure); });
  });
}

// Save without a backup and with one, ten times, then the Restore from
// Backup list of those ten, opened and cancelled. The account's earlier
// backups go first.
void MeasureBackups(HWND window, const std::string& kind) {
  Settings& settings = TheApp().settings;
  const std::string folder = BackupFolder(TheApp().startupDirectory);
  for (const Backup& backup : BackupsOf(AccountOf(window)->filePath, FileNamesIn(folder)))
    DeleteFileA((folder + backup.name).c_str());
  settings.backupsKept = 0;
  Timed(window, ("Save" + kind + ", no backups kept").c_str(), 1, [&] { Command(kCmdSave); });
  settings.backupsKept = 10;
  // A save of what the newest backup holds keeps none: each save changes
  // the starting balance.
  Timed(window, ("Save" + kind + " with its backup").c_str(), 10, [&] {
    AccountOf(window)->startingBalance += 1;
    Command(kCmdSave);
  });
  Timed(window, ("Restore from Backup list" + kind + " (10)").c_str(), 1, [&] {
    DialogScript script({{"Restore from Backup", {}, IDCANCEL}});
    Command(kCmdRestoreBackup);
  });
}

// The comment box of the add dialog on an account whose every entry has a
// comment of its own: building the index, then a keystroke that completes
// (the drop-down refilled with its first matches) and one that matches
// nothing (the whole index walked).
void MeasureQuickFill(HWND window, AccountWindow& account) {
  for (int32_t i = 1; i <= account.entries.count; ++i) {
    Entry entry = account.entries.Get(i);
    SetField(entry.comment, "Payee " + std::to_string(i));
    account.entries.Replace(i, entry);
  }
  Timed(window, "Comment index built (all distinct)", 1, [&] {
    CommentIndex fresh;
    fresh.Sync(account.entries);
  });
  DialogScript script({{"Add Account Entries", {}, IDCANCEL, [&](HWND dialog) {
                          HWND box = GetDlgItem(dialog, kEntryComment);
                          SetFocus(box);
                          HWND edit = GetFocus();
                          const std::pair<const char*, char> keys[] = {{"Comment keystroke, completed", 'P'},
                                                                       {"Comment keystroke, no match", 'Z'}};
                          for (const auto& [name, key] : keys)
                            Timed(dialog, name, 10, [&] {
                              SetWindowTextA(box, "");
                              SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(key), 1);
                            });
                          SetWindowTextA(box, "");
                        }}});
  Command(kCmdAddEntries);
}

void MeasureSize(int32_t size, const std::string& folder) {
  std::string title = "bench" + std::to_string(size) + ".tly";
  std::string path = folder + "\\" + title;
  uint64_t bytes = WriteGeneratedAccount(path, size, 1998);
  std::printf("%d entries, %.1f MB file\n", size, bytes / 1e6);
  if (bytes == 0) return;

  HWND window = nullptr;
  Timed(nullptr, "Open (read, sort, layout, paint)", 1, [&] {
    window = Open(path, title);
    UpdateWindow(window);
  });
  AccountWindow& account = *AccountOf(window);
  Timed(window, "Paint", 5, [&] { InvalidateRect(window, nullptr, TRUE); });
  Timed(window, "Down arrow near the top", 20, [&] { Key(window, VK_DOWN); });
  Timed(window, "Right arrow", 20, [&] { Key(window, VK_RIGHT); });
  Timed(window, "Page Down", 20, [&] { Key(window, VK_NEXT); });
  Timed(window, "End", 1, [&] { Key(window, VK_END); });
  ReaderAsks(window, "Reader: line count, last line");
  Timed(window, "Ctrl+Home", 1, [&] { Key(window, VK_HOME, true); });
  ReaderAsks(window, "Reader: line count, first line");
  Timed(window, "Scroll box dragged to 3/4", 1, [&] { DragScrollBox(window, 0.75); });
  std::printf("  %-34s line %d of %d\n", "(the scroll box's line)", account.scrollLine, account.entries.count);
  MeasureImport(window, account, folder);
  Timed(window, "Sort By High To Low", 1, [&] { Command(kCmdSortHighToLow); });
  Timed(window, "Sort Chronological", 1, [&] { Command(kCmdSortChronological); });
  Timed(window, "Select All", 1, [&] { Command(kCmdSelectAll); });
  Timed(window, "Sort By Comments with all selected", 1, [&] { Command(kCmdSortComments); });
  Timed(window, "Delete (all selected)", 1, [&] {
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdDelete);
  });
  Timed(window, "Undo", 1, [&] { Command(kCmdUndo); });
  Command(kCmdSelectAll);
  Timed(window, "Cut (all selected)", 1, [&] {
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdCut);
  });
  Timed(window, "Paste (all of them)", 1, [&] { Command(kCmdPaste); });
  std::string half = std::to_string(account.entries.count / 2);
  Command(kCmdSelectAll);
  Timed(window, "Purge half (all selected)", 1, [&] {
    DialogScript script({{"Purge Entries", {{IDC_PURGE_COUNT, half}}, IDOK}});
    Command(kCmdPurge);
  });
  Timed(window, "Undo PURGE", 1, [&] { Command(kCmdUndoPurge); });
  Command(kCmdUnselectAll);
  Timed(window, "Modify one entry", 1, [&] {
    LPARAM row1 = MAKELPARAM(20, TheApp().lineHeight + 2);
    Key(window, VK_HOME, true);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, row1);
    SendMessageA(window, WM_LBUTTONUP, 0, row1);
    DialogScript script({{"Checkbook Entry", {}, kEntryOk}});
    Command(kCmdModifyEntries);
  });
  MeasureAnalysis();
  MeasureReconcile(window);
  MeasureJournal(window, path, title, folder);
  MeasureBackups(window, "");
  {
    DialogScript script({{"File Password", {{IDC_PASSWORD_FIELD, "Secret"}, {IDC_PASSWORD_CONFIRM, "Secret"}}, IDOK}});
    Command(kCmdPassword);
  }
  MeasureBackups(window, " protected");
  // The same ten backups as a later run of the program finds them.
  ForgetDerivedKeys();
  Timed(window, "Restore from Backup list protected, of an earlier run (10)", 1, [&] {
    DialogScript script({{"Restore from Backup", {}, IDCANCEL}});
    Command(kCmdRestoreBackup);
  });
  Close(window);
  Timed(nullptr, "Open protected (password typed)", 1, [&] {
    DialogScript script({{"Password", {{IDC_OPENPASSWORD_FIELD, "Secret"}}, IDOK}});
    window = Open(path, title);
    UpdateWindow(window);
  });
  MeasureQuickFill(window, *AccountOf(window));
  Close(window);
  DeleteFileA(path.c_str());
}

std::vector<int32_t> Sizes(int argc, char** argv) {
  if (argc < 2) return {10000, 100000, 1000000};
  std::vector<int32_t> sizes;
  std::stringstream list(argv[1]);
  std::string item;
  while (std::getline(list, item, ',')) sizes.push_back(static_cast<int32_t>(std::stol(item)));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int32_t> sizes = Sizes(argc, argv);
  // A folder of its own, so that the program's preference files stay there.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tallory-winbench";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  CoInitialize(nullptr);
  HWND frame = StartProgram(GetModuleHandleA(nullptr), true, SW_SHOWMAXIMIZED);
  if (frame == nullptr) return 1;
  Settle();
  for (int32_t size : sizes) MeasureSize(size, folder.string());
  SendMessageA(frame, WM_CLOSE, 0, 0);
  Settle();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return 0;
}
