// The document commands that the frame forwards to the active register window.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "entry/entrydialog_win.h"
#include "model/accountdialogs.h"
#include "model/accountfile.h"
#include "model/backups.h"
#include "model/backupseal.h"
#include "model/filestamp.h"
#include "model/journal.h"
#include "model/protectedlines.h"
#include "model/safefile.h"
#include "model/sortlib.h"
#include "register/accountfileui_win.h"
#include "register/accountlocking.h"
#include "register/backuplist.h"
#include "register/clipboard_win.h"
#include "register/filecommands_win.h"
#include "register/passworddialogs.h"
#include "register/recovery.h"
#include "register/registerhost_win.h"
#include "register/registerlogic.h"
#include "register/registerprint_win.h"
#include "register/transfer.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "ui/dialoghost_win.h"
#include "ui/listaccessible_win.h"
#include "ui/programtitle.h"

namespace {

const char kDeleteQuestion[] =
    "The starting balance will not be corrected for this deletion. If you want to get rid of old entries, use "
    "purge.  Continue?";

const char kPurgeRangeMessage[] =
    "The starting balance would go beyond 21474836.47 either way, which is more than Tallory can hold.  Nothing "
    "was changed.";

// Each entry the dialog takes is journaled before the next dialog shows.
EntryContext SharedEntryContext(HWND window, AccountWindow& account) {
  RegisterShared& shared = Host().Shared();
  return {shared.entryFlow, account.commentIndex, shared.settings, shared.standardComments,
          [window, &account] { MarkChanged(window, account); }};
}

void AfterChange(HWND window, AccountWindow& account) {
  UpdateLayout(window, account);
  UpdateLines(window, account);
  MarkChanged(window, account);
  RefreshStatus(account);
  Repaint(window);
}

// A change after an import or a reconcile: Undo would no longer take back
// what the user did last, so it forgets them.
void ForgetStatementUndo(AccountWindow& account) {
  if (!Host().Tools().canUndoImport(account)) return;
  Host().Tools().forgetImport(account);
  Host().EnableCommand(kCmdUndo, account.undoList.count > 0);
}

void Delete(HWND window, AccountWindow& account) {
  if (!HasSelection(account)) {
    MessageBoxA(window, "Need to select something to delete", "Need to Select First", MB_OK);
    return;
  }
  if (MessageBoxA(window, kDeleteQuestion, "Just Checking", MB_OKCANCEL) != IDOK) return;
  Host().EnableCommand(kCmdUndo, true);
  Host().Tools().forgetImport(account);
  DeleteSelected(account);
  AfterChange(window, account);
}

// Undo reverses the last import or reconcile until another change comes
// after it.
void Undo(HWND window, AccountWindow& account) {
  if (Host().Tools().canUndoImport(account)) {
    Host().Tools().undoImport(account);
    // A Delete or Cut before the import is undone next.
    Host().EnableCommand(kCmdUndo, account.undoList.count > 0);
    Host().SetMenuState(SelectionCommandsOff);
    AfterChange(window, account);
    return;
  }
  UndoDelete(account, window);
  Host().EnableCommand(kCmdUndo, false);
  Host().CheckSortItem(kSortByDate);
  AfterChange(window, account);
}

// Refused purges leave the entries in chronological order.
void ShowChronological(HWND window, AccountWindow& account) {
  Host().CheckSortItem(kSortByDate);
  UpdateLayout(window, account);
  RefreshStatus(account);
  Repaint(window);
}

void Purge(HWND window, AccountWindow& account) {
  PurgeLogic logic(account.entries.count);
  int count = static_cast<int>(RunDialog(window, "PurgeDialog", logic));
  if (count <= 0) return;
  if (!PurgeOldest(account, count, Host().Frame())) {
    ShowChronological(window, account);
    MessageBoxA(window, kPurgeRangeMessage, "Nothing Purged", MB_OK);
    return;
  }
  ForgetStatementUndo(account);
  Host().CheckSortItem(kSortByDate);
  Host().EnableCommand(kCmdUndoPurge, true);
  AfterChange(window, account);
}

void UndoPurgeCommand(HWND window, AccountWindow& account) {
  if (!UndoPurge(account, window)) {
    MessageBoxA(window, kPurgeRangeMessage, "Purge Not Undone", MB_OK);
    return;
  }
  ForgetStatementUndo(account);
  Host().EnableCommand(kCmdUndoPurge, false);
  Host().CheckSortItem(kSortByDate);
  AfterChange(window, account);
}

void Sort(HWND window, AccountWindow& account, int mode) {
  SortAccount(account, mode, Host().Frame());
  Host().CheckSortItem(mode);
  account.sortMode = mode;
  account.journal.RecordSort(account);
  UpdateLayout(window, account);
  RefreshStatus(account);
  Repaint(window);
}

void StartBalance(HWND window, AccountWindow& account) {
  StartingBalanceLogic logic(account.startingBalance);
  int32_t before = account.startingBalance;
  account.startingBalance = static_cast<int32_t>(RunDialog(window, "StartingBalanceDialog", logic));
  if (account.startingBalance != before) ForgetStatementUndo(account);
  MarkChanged(window, account);
  UpdateLayout(window, account);  // the balances' columns follow the new balance
  RefreshStatus(account);
  Repaint(window);
}

const char kChangedOnDisk[] =
    "%s has been changed on the disk since Tallory 95 read or last saved it, perhaps by another program or by "
    "Tallory 95 on another computer.\n\nSave your account under another name instead?\n\nYes: choose another name "
    "with Save As.\nNo: overwrite the file, and lose what was saved there.\nCancel: save nothing now.";

// What the window knows of the file it has just written.
void RememberSavedFile(AccountWindow& account) {
  account.diskStamp = StampOfFile(account.filePath);
  SetField(account.savedPassword, account.passwordProtected == 1 ? std::string(account.password) : std::string());
  account.lock.Saved(static_cast<int64_t>(std::time(nullptr)));
}

enum class SaveCheck { kWrite, kSaveAs, kStop };

// The file the window read or last saved, about to be replaced: asked about
// when it has changed since.
SaveCheck AskIfChangedOnDisk(HWND window, const AccountWindow& account) {
  if (!ChangedOnDisk(account.diskStamp, StampOfFile(account.filePath))) return SaveCheck::kWrite;
  switch (MessageBoxA(window, WithTitle(kChangedOnDisk, account.title).c_str(), kProgramTitle,
                      MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return SaveCheck::kSaveAs;
    case IDNO: return SaveCheck::kWrite;
    default: return SaveCheck::kStop;
  }
}

// A save that protected the account, or gave it a new password: its older
// backups are sealed under that password too, and what was done is said.
void SealOlderBackups(HWND window, const std::string& folder, const char* path, const char* title,
                      const AccountWindow& account) {
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const ResealOutcome outcome = ResealBackups(folder, path, account.savedPassword, account.password);
  SetCursor(cursor);
  auto backups = [](size_t n) { return std::to_string(n) + (n == 1 ? " earlier backup" : " earlier backups"); };
  if (!outcome.failed.empty()) {
    const bool one = outcome.failed.size() == 1;
    const std::string question = backups(outcome.failed.size()) +
                                 " of %s could not be protected with the account's new password and still " +
                                 (one ? "opens without it. Remove it" : "open without it. Remove them") +
                                 " from the Backups folder?";
    if (MessageBoxA(window, WithTitle(question.c_str(), title).c_str(), kProgramTitle,
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
      size_t removed = 0;
      for (const std::string& failed : outcome.failed) removed += DeleteFileA(failed.c_str()) ? 1 : 0;
      const std::string told = backups(removed) + (removed == 1 ? " of %s was removed." : " of %s were removed.");
      MessageBoxA(window, WithTitle(told.c_str(), title).c_str(), kProgramTitle, MB_OK | MB_ICONINFORMATION);
    }
  }
  if (outcome.resealed == 0) return;
  const bool one = outcome.resealed == 1;
  const std::string told = backups(static_cast<size_t>(outcome.resealed)) + " of %s " + (one ? "is" : "are") +
                           " now protected with the account's new password, so that only that password opens " +
                           (one ? "it." : "them.");
  MessageBoxA(window, WithTitle(told.c_str(), title).c_str(), kProgramTitle, MB_OK | MB_ICONINFORMATION);
}

// Writes the account to `path`; the file it replaces is kept as a backup
// first, and older backups go only once the save succeeded. A backup that
// cannot be kept never stops the save: it is said once, and again only after
// a backup was kept.
bool WriteAccount(HWND window, AccountWindow& account, const char* path, const char* title, FileKey& key) {
  const RegisterShared& shared = Host().Shared();
  const std::string folder = BackupFolder(shared.startupDirectory);
  const int kept = shared.settings.backupsKept;
  // The window holds the file's lock: no save of it is under way elsewhere.
  RemoveStaleTempFiles(path);
  BackupOutcome backup = BackUpAccountFile(folder, path, kept, std::time(nullptr), account.password);
  if (!WriteAccountFile(path, account.entries, account.startingBalance, account.password, account.passwordProtected,
                        &key)) {
    MessageBoxA(window, WithTitle("Could not write file %s", title).c_str(), kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  PruneBackups(folder, path, kept, std::time(nullptr));
  if (account.passwordProtected == 1 && SameAccountPath(path, account.filePath) &&
      std::strcmp(account.savedPassword, account.password) != 0)
    SealOlderBackups(window, folder, path, title, account);
  if (backup == BackupOutcome::kMade || backup == BackupOutcome::kNoFile) {
    account.backupFailureTold = false;
  } else if (backup == BackupOutcome::kFailed && !account.backupFailureTold) {
    account.backupFailureTold = true;
    MessageBoxA(window,
                WithTitle("%s is saved, but Tallory 95 could not keep a backup of the file it replaced in its Backups "
                          "folder.",
                          title)
                    .c_str(),
                kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}

int SaveAs(HWND window, AccountWindow& account) {
  char path[260], title[512];
  std::memcpy(path, account.filePath, sizeof path);
  std::memcpy(title, account.title, sizeof title);
  for (SaveCheck check = SaveCheck::kSaveAs; check != SaveCheck::kWrite;) {
    if (!AskSaveFileName(window, path, title)) return 0;
    check = SameAccountPath(path, account.filePath) ? AskIfChangedOnDisk(window, account) : SaveCheck::kWrite;
    if (check == SaveCheck::kStop) return 0;
  }
  // The lock moves to the new file; over its own file the window keeps it.
  AccountLock target;
  bool ownFile = account.lock.Held() && SameAccountPath(path, account.filePath);
  DialogLockUi lockUi(window);
  if (!ownFile && !LockForSaving(lockUi, PlatformLocks(), path, title, target)) return 0;
  FileKey key;
  if (!WriteAccount(window, account, path, title, key)) return 0;
  account.modified = 0;
  std::memcpy(account.filePath, path, sizeof path);
  std::memcpy(account.title, title, sizeof title);
  if (!ownFile) account.lock.Replace(target);
  account.readOnly = false;
  RememberSavedFile(account);
  account.journal.Begin(JournalFolder(Host().Shared().startupDirectory), account, 0, &key);
  ShowAccess(window, account);
  Host().AddRecentFile(account.title, account.filePath);
  return 1;
}

// Before Save replaces the file: the window must hold its lock, and the file
// must still be the one it read or last saved, or the user says otherwise.
SaveCheck CheckBeforeSaving(HWND window, AccountWindow& account) {
  if (account.readOnly) return SaveCheck::kSaveAs;
  DialogLockUi lockUi(window);
  if (!account.lock.Held() && !LockForSaving(lockUi, PlatformLocks(), account.filePath, account.title, account.lock))
    return SaveCheck::kStop;
  return AskIfChangedOnDisk(window, account);
}

void Password(HWND window, AccountWindow& account) {
  FilePasswordLogic logic(account.password, account.passwordProtected);
  RunDialog(window, account.passwordProtected ? "FilePasswordAlreadyDialog" : "FilePasswordDialog", logic);
  account.passwordProtected = logic.passwordProtected;
  SetField(account.password, account.passwordProtected ? logic.password : std::string());
  MarkChanged(window, account);
}

void Resort(HWND window, AccountWindow& account) {
  RebuildSelection(account);
  SortAccount(account, account.sortMode, window);
}

void AddEntriesCommand(HWND window, AccountWindow& account) {
  int32_t before = account.entries.count;
  RunAddEntries(window, SharedEntryContext(window, account), account.entries);
  if (account.entries.count != before) ForgetStatementUndo(account);
  Resort(window, account);
  AfterChange(window, account);
}

}  // namespace

bool EnterPayment(HWND window, AccountWindow& account, const Entry& payment, const std::string& amount) {
  if (!RunAddPayment(window, SharedEntryContext(window, account), account.entries, payment, amount)) return false;
  ForgetStatementUndo(account);
  Resort(window, account);
  AfterChange(window, account);
  return true;
}

namespace {

std::vector<std::string> SelectedLines(const AccountWindow& account) {
  std::vector<std::string> lines;
  for (int i = 1; i <= account.selection.count; ++i)
    lines.push_back(FormatEntryLine(account.entries.Get(account.selection.Get(i))));
  return lines;
}

void ModifyEntriesCommand(HWND window, AccountWindow& account) {
  if (!HasSelection(account)) {
    MessageBoxA(window, "There are no entries selected for modification, click on an entry to select it", "Error",
                MB_OK);
    return;
  }
  account.modified = 1;
  std::vector<std::string> before = SelectedLines(account);
  RunModifyEntries(window, SharedEntryContext(window, account), account.selection, account.entries);
  if (SelectedLines(account) != before) ForgetStatementUndo(account);
  Resort(window, account);
  AfterChange(window, account);
}

void AuditCommand(HWND window, AccountWindow& account) {
  // The audit marks the account modified when it adds or modifies entries.
  int32_t wasModified = account.modified;
  account.modified = 0;
  Host().Tools().audit(window, account, SharedEntryContext(window, account));
  if (account.modified != 0) ForgetStatementUndo(account);
  account.modified |= wasModified;
  Resort(window, account);
  if (account.modified) MarkChanged(window, account);
  UpdateLayout(window, account);
  UpdateLines(window, account);
  RefreshStatus(account);
  Repaint(window);
}

void GraphCommand(HWND window, AccountWindow& account) {
  Host().Tools().graph(window, account);
  Resort(window, account);
  Repaint(window);
}

void CopyOrCut(HWND window, AccountWindow& account, bool cut) {
  if (cut && MessageBoxA(window, kDeleteQuestion, "Just Checking", MB_OKCANCEL) != IDOK) return;
  if (!HasSelection(account)) return;
  // Entries that did not reach the clipboard are not cut.
  if (!CopyEntries(window, account)) {
    MessageBoxA(window, "Could not allocate memory", "Error", MB_OK);
    return;
  }
  if (cut) {
    Host().Tools().forgetImport(account);
    CutSelected(account);
    MarkChanged(window, account);
  }
  UnselectAll(account);
  Host().SetMenuState(SelectionCommandsOff);
  Host().EnableCommand(kCmdPaste, true);
  Host().EnableButton(kCmdPaste, true);
  if (cut) {
    Host().EnableCommand(kCmdUndo, true);
    UpdateLayout(window, account);
    UpdateLines(window, account);
  }
  Repaint(window);
  RefreshStatus(account);
}

void Paste(HWND window, AccountWindow& account) {
  int32_t before = account.entries.count;
  PasteEntries(window, account.entries);
  if (account.entries.count == before) return;
  ForgetStatementUndo(account);
  Resort(window, account);
  AfterChange(window, account);
}

void ImportStatement(HWND window, AccountWindow& account) {
  if (!Host().Tools().importStatement(window, account, Host().Shared().startupDirectory)) return;
  Host().EnableCommand(kCmdUndo, true);
  Host().SetMenuState(HasSelection(account) ? SelectionCommandsOn : SelectionCommandsOff);
  AfterChange(window, account);
  // The new entries are selected: the first of them in view.
  int first = 0;
  for (int32_t i = 1; i <= account.selection.count; ++i)
    if (first == 0 || account.selection.Get(i) < first) first = account.selection.Get(i);
  if (first > 0) ShowEntry(window, account, first);
}

void Reconcile(HWND window, AccountWindow& account) {
  if (!Host().Tools().reconcile(window, account, SharedEntryContext(window, account))) return;
  Host().EnableCommand(kCmdUndo, Host().Tools().canUndoImport(account) || account.undoList.count > 0);
  Resort(window, account);  // an entry corrected may move
  AfterChange(window, account);
}

// The other register windows, in the frame's order.
std::vector<HWND> OtherRegisters(HWND window) {
  std::vector<HWND> others;
  for (HWND child = GetWindow(GetParent(window), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (child != window && GetWindow(child, GW_OWNER) == nullptr && AccountOf(child) != nullptr) others.push_back(child);
  return others;
}

// Both accounts shown, journaled and marked modified; this one last, whose
// figures the status bar shows.
void TransferCommand(HWND window, AccountWindow& account) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  TransferForm form;
  for (;;) {
    std::vector<HWND> others = OtherRegisters(window);
    std::vector<std::string> names;
    for (HWND other : others) names.push_back(AccountOf(other)->title);
    TransferLogic logic(names, {now.wDay, now.wMonth, now.wYear}, form);
    intptr_t answer = RunDialog(window, "TransferDialog", logic);
    if (answer == kTransferOpenAnother) {
      SendMessageA(Host().Frame(), WM_COMMAND, kCmdOpen, 0);
      HWND opened = Host().ActiveRegister();
      others = OtherRegisters(window);
      for (size_t i = 0; i < others.size(); ++i)
        if (others[i] == opened) form.account = static_cast<int>(i);
      SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
      continue;
    }
    if (answer != kIdOk) return;
    HWND otherWindow = others[static_cast<size_t>(form.account)];
    AccountWindow& other = *AccountOf(otherWindow);
    std::string refusal;
    if (!ApplyTransfer(account, account.title, other, other.title, form, Host().Shared().settings, refusal)) {
      MessageBoxA(window, refusal.c_str(), kTransferCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (Host().Tools().canUndoImport(other)) Host().Tools().forgetImport(other);
    Resort(otherWindow, other);
    AfterChange(otherWindow, other);
    ForgetStatementUndo(account);
    Resort(window, account);
    AfterChange(window, account);
    return;
  }
}

// The account's backups, read with its password; the chosen one opens in a
// new untitled window.
void RestoreFromBackup(HWND window, const AccountWindow& account) {
  RegisterShared& shared = Host().Shared();
  const std::string folder = BackupFolder(shared.startupDirectory);
  std::vector<Backup> backups;
  if (account.filePath[0] != '\0') backups = BackupsOf(account.filePath, FileNamesIn(folder));
  if (backups.empty()) {
    MessageBoxA(window,
                WithTitle("There are no backups of %s. Tallory 95 keeps one each time Save replaces the account's file.",
                          account.title)
                    .c_str(),
                "Restore from Backup", MB_OK | MB_ICONINFORMATION);
    return;
  }
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::vector<BackupLine> lines = ReadBackups(folder, backups, account.password);
  SetCursor(cursor);
  RestoreBackupLogic logic(lines);
  intptr_t chosen = RunDialog(window, "RestoreBackupDialog", logic);
  if (chosen <= 0) return;
  // The frame's request keeps the path its Open dialog offers next.
  OpenRequest& request = shared.openRequest;
  const OpenRequest kept = request;
  request.openExisting = 1;
  SetField(request.path, lines[chosen - 1].path);
  SetField(request.title, lines[chosen - 1].backup.name);
  request.recentSlot = 0;
  request.fromBackup = 1;
  SetField(request.backupPassword, std::string(account.password));
  Host().OpenRegisterWindow();
  request = kept;
}

void Print(HWND window, AccountWindow& account) {
  if (PrintJob(window, account.entries, account.sortMode, account.startingBalance, account.title,
               Host().Shared().settings) == 0)
    MessageBoxA(window, WithTitle("Could not print file %s", account.title).c_str(), kProgramTitle,
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int SaveAccount(HWND window, AccountWindow& account) {
  // An untitled window (a backup opened) has no file of its own yet.
  if (account.filePath[0] == '\0') return SaveAs(window, account);
  switch (CheckBeforeSaving(window, account)) {
    case SaveCheck::kSaveAs: return SaveAs(window, account);
    case SaveCheck::kStop: return 0;
    case SaveCheck::kWrite: break;
  }
  FileKey key;
  if (!WriteAccount(window, account, account.filePath, account.title, key)) return 0;
  account.modified = 0;
  RememberSavedFile(account);
  // The saved file is what the next journal begins from.
  account.journal.Begin(JournalFolder(Host().Shared().startupDirectory), account, 0, &key);
  return 1;
}

bool HandleRegisterCommand(HWND window, AccountWindow& account, int command, LRESULT& result) {
  RegisterShared& shared = Host().Shared();
  result = 0;
  switch (command) {
    case kCmdUndo: Undo(window, account); return true;
    case kCmdSelectAll:
      SelectAll(account);
      AnnounceSelectionChanges(window);
      Repaint(window);
      Host().SetMenuState(SelectionCommandsOn);
      return true;
    case kCmdDelete: Delete(window, account); return true;
    case kCmdPurge: Purge(window, account); return true;
    case kCmdUndoPurge: UndoPurgeCommand(window, account); return true;
    case kCmdUnselectAll:
      UnselectAll(account);
      AnnounceSelectionChanges(window);
      Repaint(window);
      Host().SetMenuState(SelectionCommandsOff);
      return true;
    case kCmdStartBalance: StartBalance(window, account); return true;
    case kCmdToggleCleared:
      ToggleCleared(account, shared.popupPosition);
      ForgetStatementUndo(account);
      MarkChanged(window, account);
      Repaint(window);
      RefreshStatus(account);
      return true;
    case kCmdSave: result = SaveAccount(window, account); return true;
    case kCmdSaveAs: result = SaveAs(window, account); return true;
    case kCmdRestoreBackup: RestoreFromBackup(window, account); return true;
    case kCmdPassword: Password(window, account); return true;
    case kCmdRepaint:
      // The display setting may have changed which columns count.
      UpdateLayout(window, account);
      Repaint(window);
      return true;
    case kCmdAddEntries: AddEntriesCommand(window, account); return true;
    case kCmdModifyEntries: ModifyEntriesCommand(window, account); return true;
    case kCmdCopy: CopyOrCut(window, account, false); return true;
    case kCmdCut: CopyOrCut(window, account, true); return true;
    case kCmdPaste: Paste(window, account); return true;
    case kCmdAudit: AuditCommand(window, account); return true;
    case kCmdGraph: GraphCommand(window, account); return true;
    case kCmdWhatIf: Host().Tools().whatIf(window, account, Host().Shared().standardComments); return true;
    case kCmdPrint: Print(window, account); return true;
    case kCmdImportStatement: ImportStatement(window, account); return true;
    case kCmdExport: Host().Tools().exportStatement(window, account); return true;
    case kCmdReconcile: Reconcile(window, account); return true;
    case kCmdTransfer: TransferCommand(window, account); return true;
    default: break;
  }
  if (command >= kCmdSortCheckNumber && command <= kCmdSortComments) {
    Sort(window, account, command);
    return true;
  }
  return false;
}
