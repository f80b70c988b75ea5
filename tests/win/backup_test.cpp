// Backups through the real frame: each Save keeps the file it replaces, and
// Restore from Backup opens an older save in a new untitled window.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "model/backups.h"
#include "model/safefile.h"
#include "resources/commandids.h"
#include "resources/resource.h"
#include "tests/win/platformdisk.h"
#include "tests/win/programsuite.h"

namespace {

// Drives the real register window with clicks, commands and scripted dialogs, then checks the
// files and backups its saves leave behind. The first test deletes an entry and saves, twice, so
// that two backups exist, and restores the older one from the dialog's list. The second makes
// backups fail through a disk of its own and collects what the program says at each save. The
// expected balances follow from this text, in cents: 10000 - 3000 + 50000 - 2000 = 55000, listed
// as 550.00.
const char kAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n"
    "none 3 15 1998 6 Salary UnCleared Deposit 50000 \r\r\n"
    "none 1 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n";

// A disk on which no backup can be made.
class BackupsFail : public PlatformDisk {
 public:
  // Refuses only paths that go through a Backups folder, so the account's own file can still be
  // created and the save itself succeeds.
  intptr_t CreateNewFile(const std::string& path) override {
    return path.find("\\Backups\\") != std::string::npos ? kNoFileHandle : platform_.CreateNewFile(path);
  }
};

class BackupTest : public ProgramSuite {
 protected:
  void TearDown() override { CloseRegisters(); }
  // Deletes the first entry in the register's order, as Delete does.
  static void DeleteFirst(HWND window) {
    // The heading takes the first line of the window, so a point just under it lies in the first
    // entry: with a line height of 16, y is 18.
    LPARAM at = MAKELPARAM(20, TheApp().lineHeight + 2);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
    // The answer has to be ready before the command that asks the question.
    DialogScript script({{"Just Checking", {}, IDOK}});
    Command(kCmdDelete);
  }
  // Sent straight to the register window so that the handler's result comes back: 1 when the file
  // was saved, 0 when Save As was cancelled.
  static int Save(HWND window) { return static_cast<int>(SendMessageA(window, WM_COMMAND, kCmdSave, 0)); }
  static std::vector<std::string> ListTexts(HWND dialog, int id) {
    std::vector<std::string> lines;
    int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = "";
      SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      lines.push_back(text);
    }
    return lines;
  }
};

}  // namespace

TEST_F(BackupTest, RestoreFromBackupOpensAnOlderSaveInANewUntitledWindow) {
  WriteBytes(folder_->File("backed.tly"), kAccount);
  HWND window = Open("backed.tly");
  // Copied before anything is deleted, to compare with the restored entries. Get counts from 1.
  DLL<Entry> original;
  for (int32_t i = 1; i <= AccountOf(window)->entries.count; ++i) Append(original, AccountOf(window)->entries.Get(i));
  // Entries stand in date order, so the Cash of 1/2 goes first, which leaves 570.00, and the Rent
  // of 3/7 second. The first save therefore backs up three entries and the second backs up two.
  DeleteFirst(window);
  ASSERT_EQ(Save(window), 1);
  DeleteFirst(window);
  ASSERT_EQ(Save(window), 1);
  const std::string saved = ReadBytes(folder_->File("backed.tly"));

  // GetMenuState gives -1 for a command the menu lacks, so that is ruled out before the grey bit
  // is read.
  UINT state = GetMenuState(TheApp().documentMenu, kCmdRestoreBackup, MF_BYCOMMAND);
  ASSERT_NE(state, static_cast<UINT>(-1)) << "the register's File menu has Restore from Backup";
  EXPECT_FALSE(state & MF_GRAYED);
  std::vector<std::string> listed;
  {
    DialogScript script({{"Restore from Backup", {}, IDOK, [&](HWND dialog) {
                            listed = ListTexts(dialog, IDC_BACKUP_LIST);
                            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_BACKUP_LIST);
                            // The newest backup is row 0; row 1 is the older one, with all three
                            // entries.
                            SendDlgItemMessageA(dialog, IDC_BACKUP_LIST, LB_SETCURSEL, 1, 0);
                          }}});
    Command(kCmdRestoreBackup);
    EXPECT_TRUE(script.Done());
  }
  PumpMessages();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_NE(listed[0].find(", 2 entries, balance 570.00"), std::string::npos) << listed[0];
  EXPECT_NE(listed[1].find(", 3 entries, balance 550.00"), std::string::npos) << listed[1];

  HWND restored = ActiveRegisterWindow();
  ASSERT_NE(restored, window);
  EXPECT_EQ(WindowText(restored), "untitled");
  const AccountWindow& backup = *AccountOf(restored);
  EXPECT_EQ(Lines(backup.entries), Lines(original));
  // Without a path Save must ask for a name, so the restored copy does not write over the
  // account's file.
  EXPECT_STREQ(backup.filePath, "");
  EXPECT_EQ(backup.modified, 1);
  EXPECT_EQ(AccountOf(window)->entries.count, 1) << "the account's own window is as it was";
  EXPECT_EQ(ReadBytes(folder_->File("backed.tly")), saved);
  {
    DialogScript script({{"Save As", {}, IDCANCEL}});
    EXPECT_EQ(Save(restored), 0);
    EXPECT_TRUE(script.Done()) << "Save asks where";
  }
  EXPECT_EQ(ReadBytes(folder_->File("backed.tly")), saved);
}

// A backup that cannot be made does not stop the save; it is said once, and
// again only after a backup was made in between.
TEST_F(BackupTest, AFailedBackupIsSaidOnceAndTheSaveGoesOn) {
  WriteBytes(folder_->File("nobackup.tly"), kAccount);
  HWND window = Open("nobackup.tly");
  const std::string told =
      "Tallory 95: nobackup.tly is saved, but Tallory 95 could not keep a backup of the file it replaced in its "
      "Backups folder.";
  const std::string folder = BackupFolder(TheApp().startupDirectory);
  auto save = [&](bool backupsFail) {
    // A change each time, so that every save has a new version to keep.
    AccountOf(window)->startingBalance += 1;
    AccountOf(window)->modified = 1;
    // The failing disk lasts for this one save; with a null pointer the usual disk stays in use.
    std::unique_ptr<BackupsFail> disk(backupsFail ? new BackupsFail : nullptr);
    DialogScript script({{"Tallory 95", {}, IDOK}});
    EXPECT_EQ(Save(window), 1);
    EXPECT_EQ(AccountOf(window)->modified, 0);
    return script.messages;
  };
  EXPECT_EQ(save(true), std::vector<std::string>{told});
  EXPECT_EQ(save(true), std::vector<std::string>{}) << "said once";
  EXPECT_EQ(BackupsOf(folder_->File("nobackup.tly"), FileNamesIn(folder)).size(), 0u);
  EXPECT_EQ(save(false), std::vector<std::string>{});
  // The one save on the usual disk left the one backup, and that success lets the next failure be
  // told again.
  EXPECT_EQ(BackupsOf(folder_->File("nobackup.tly"), FileNamesIn(folder)).size(), 1u);
  EXPECT_EQ(save(true), std::vector<std::string>{told}) << "said again after a backup was made";
}
