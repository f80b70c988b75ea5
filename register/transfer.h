// "&Transfer..." of a register window: money moved between two open
// accounts, an Other Debit in the account it leaves and an Other Increase in
// the one it enters, of one date and amount.
#pragma once

#include <string>
#include <vector>

#include "entry/entrydialog.h"
#include "model/account.h"
#include "model/dialogcontrols.h"
#include "model/settings.h"
#include "resources/resource.h"

constexpr int kTransferAccount = IDC_TRANSFER_ACCOUNT;
constexpr int kTransferAmount = IDC_TRANSFER_AMOUNT;
constexpr int kTransferMonth = IDC_TRANSFER_MONTH;
constexpr int kTransferDay = IDC_TRANSFER_DAY;
constexpr int kTransferYear = IDC_TRANSFER_YEAR;
constexpr int kTransferLater = IDC_TRANSFER_LATER;
constexpr int kTransferEarlier = IDC_TRANSFER_EARLIER;
constexpr int kTransferTo = IDC_TRANSFER_TO;
constexpr int kTransferFrom = IDC_TRANSFER_FROM;
constexpr int kTransferComment = IDC_TRANSFER_COMMENT;
constexpr int kTransferHelp = IDC_TRANSFER_HELP;
constexpr int kTransferHelpContext = 850;

// The last line of the list of accounts.
constexpr const char* kOpenAnotherAccount = "Open another account...";
constexpr const char* kTransferCaption = "Transfer";

// What the dialog was given and what the user typed; kept while another
// account is opened, so that the dialog shows it again.
struct TransferForm {
  int account = 0;  // among the other accounts; their count for "Open another account..."
  bool toOther = true;
  std::string amount;  // as typed
  std::string month, day, year;  // year of two digits, as the entry dialog shows it
  std::string comment;
  bool typed = false;  // filled by an earlier run
};

// "Transfer to NAME" or "Transfer from NAME", 30 characters at most.
std::string DefaultTransferComment(const std::string& otherName, bool toOther);

// "TransferDialog": answers kIdOk with the form filled and checked,
// kTransferOpenAnother when "Open another account..." was chosen, 0 for Cancel.
constexpr intptr_t kTransferOpenAnother = 3;
class TransferLogic : public DialogLogic {
 public:
  TransferLogic(const std::vector<std::string>& otherNames, CalendarDate today, TransferForm& form)
      : names_(otherNames), today_(today), form_(form) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;

 private:
  void Keep(DialogControls& dialog);
  // The comment follows the account and the direction until the user types one.
  void FollowComment(DialogControls& dialog);
  bool Check(DialogControls& dialog);
  bool CheckDate(DialogControls& dialog, int id, char mode, const char* message);

  const std::vector<std::string>& names_;
  CalendarDate today_;
  TransferForm& form_;
  std::string shownDefault_;
};

// Why `account` cannot take part in a transfer, naming it; empty when it can.
std::string TransferRefusal(const AccountWindow& account, const std::string& name);

// The two entries of a checked form: [0] leaves `from`, [1] enters `to`,
// uncleared unless the Transaction Default Settings clear Other Debits or
// Other Increases.
struct TransferEntries {
  Entry leaving;
  Entry entering;
};
TransferEntries MakeTransfer(const TransferForm& form, const Settings& settings);

// Adds the entries to both accounts, each then marked modified, or, when
// either refuses, says why through `refusal` and changes neither.
bool ApplyTransfer(AccountWindow& here, const std::string& hereName, AccountWindow& other, const std::string& otherName,
                   const TransferForm& form, const Settings& settings, std::string& refusal);
