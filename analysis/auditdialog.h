// The audit dialog, "AuditDialog": range boxes, the eight searches, and
// Modify into the entry dialog's flows.
#pragma once

#include <functional>
#include <string>

#include "analysis/auditsearch.h"
#include "model/dialogcontrols.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

enum AuditControl {
  kAuditChecksFrom = 158,
  kAuditChecksBetween = 142,
  kAuditChecksTo = 143,
  kAuditWithdrawalsFrom = 159,
  kAuditWithdrawalsBetween = 144,
  kAuditWithdrawalsTo = 206,
  kAuditCheckDatesFromMonth = 200,
  kAuditCheckDatesFromDay = 201,
  kAuditCheckDatesFromYear = 202,
  kAuditCheckDatesBetween = 146,
  kAuditCheckDatesToMonth = 152,
  kAuditCheckDatesToDay = 153,
  kAuditCheckDatesToYear = 154,
  kAuditWithdrawalDatesFromMonth = 203,
  kAuditWithdrawalDatesFromDay = 204,
  kAuditWithdrawalDatesFromYear = 205,
  kAuditWithdrawalDatesBetween = 148,
  kAuditWithdrawalDatesToMonth = 155,
  kAuditWithdrawalDatesToDay = 156,
  kAuditWithdrawalDatesToYear = 157,
  kAuditUncleared = 150,
  kAuditMissing = 162,
  kAuditDuplicates = 163,
  kAuditByComment = 207,
  kAuditComment = 208,
  kAuditQuit = 2,
  kAuditHelp = 161,
  kAuditModify = 140,
  kAuditList = 160,
};

// The entry dialog's two flows, run with the audit dialog as owner.
struct AuditFlows {
  std::function<void(DLL<Entry>& entries)> addEntries;
  std::function<void(DLL<int>& positions, DLL<Entry>& entries)> modifyEntries;
};

// Sorts the entries by amount and then by date, as the initial ranges are
// read from the first and last entries; the entries stay chronological.
struct AuditRanges {
  std::string lowAmount, highAmount;
  std::string firstMonth, firstDay, firstYear;  // two-digit years
  std::string lastMonth, lastDay, lastYear;
};
AuditRanges PrepareAudit(void* window, DLL<Entry>& entries);

class AuditLogic : public DialogLogic {
 public:
  AuditLogic(DLL<Entry>& entries, const DLL<Comments>& comments, const AuditRanges& ranges, int32_t& modified,
             AuditFlows flows, std::string (*upper)(const std::string&) = AsciiUpper)
      : entries_(entries), comments_(comments), ranges_(ranges), modified_(modified), flows_(std::move(flows)),
        upper_(upper) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;
  void OnDoubleClick(DialogControls& dialog, int id) override;

  bool missingChecksListed = false;
  const DLL<auditlistentries>& Results() const { return results_; }

 private:
  void Search(DialogControls& dialog, int id);
  void Show(DialogControls& dialog);
  void Modify(DialogControls& dialog);

  DLL<Entry>& entries_;
  const DLL<Comments>& comments_;
  AuditRanges ranges_;
  int32_t& modified_;
  AuditFlows flows_;
  std::string (*upper_)(const std::string&);
  DLL<auditlistentries> results_;
  bool yearRefusedOnLeaving_ = false;  // the focus went back into a refused year box
};
