/*
 * Runs the import, export and reconcile commands, from the file dialogs to the account. An import
 * gives the file's bytes to ReadStatement, and again after each answer the user has to add, until
 * the statement can be read; it is then matched against the account's entries, shown in a preview
 * and applied. Naming the columns in the preview sends a CSV file back through reading and
 * matching. A ledger balance found in the statement is kept in the account, and the reconcile
 * command later starts from it.
 */
#include "statements/statements_win.h"

#include <commdlg.h>

#include "model/accountfile.h"
#include "model/safefile.h"
#include "statements/choicedialog.h"
#include "statements/csvcolumns.h"
#include "statements/exporter.h"
#include "statements/importapply.h"
#include "statements/importpreview.h"
#include "statements/statementdialogs_win.h"
#include "statements/statementreader.h"
#include "ui/dialoghost_win.h"

namespace {

const char kImportCaption[] = "Import Statement";
const char kExportCaption[] = "Export";

void Complain(HWND window, const std::string& text, const char* caption) {
  MessageBoxA(window, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

// `path` is the name the dialog starts with as well as its result, so it must be a terminated
// string on entry; `filterIndex` counts from 1 and is updated only when a file was chosen.
bool AskFile(HWND window, bool save, char (&path)[MAX_PATH], DWORD& filterIndex) {
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.nFilterIndex = filterIndex;
  if (save) {
    // Pairs of label and pattern, ended by an empty string: the literal's own terminator supplies
    // the second zero. ExportCommand relies on QIF being pair 2.
    dialog.lpstrFilter = "CSV Files (*.csv)\0*.csv\0QIF Files (*.qif)\0*.qif\0";
    dialog.lpstrDefExt = "csv";
    dialog.lpstrTitle = kExportCaption;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&dialog)) return false;
  } else {
    dialog.lpstrFilter = "Statements (*.ofx;*.qfx;*.qif;*.csv)\0*.ofx;*.qfx;*.qif;*.csv\0All Files (*.*)\0*.*\0";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&dialog)) return false;
  }
  filterIndex = dialog.nFilterIndex;
  return true;
}

// The CSV Columns dialog, starting from `mapping`.
bool NameColumns(HWND window, const CsvLayout& layout, CsvMapping& mapping) {
  // The dialog starts from the layout's guess, so a copy carries `mapping` there; a cancel leaves
  // the caller's mapping as it was.
  CsvLayout shown = layout;
  shown.guess = mapping;
  CsvColumnsLogic logic(shown);
  if (RunDialog(window, "CsvColumnsDialog", logic) != 1) return false;
  mapping = logic.mapping;
  return true;
}

}  // namespace

bool ImportStatementCommand(HWND window, AccountWindow& account, const std::string& folder) {
  char path[MAX_PATH] = "";
  DWORD filter = 1;
  if (!AskFile(window, false, path, filter)) return false;
  return ImportStatementFile(window, account, path, folder);
}

bool ImportStatementFile(HWND window, AccountWindow& account, const std::string& path, const std::string& folder) {
  std::string bytes;
  std::string message = LoadStatementFile(path, bytes);
  Statement statement;
  StatementReading reading;
  StatementChoices choices;
  CsvMapping mapping;
  bool columnsNamed = false;  // remembered once an import with them succeeds
  if (message.empty()) reading = ReadStatement(bytes, choices, statement);
  if (message.empty() && reading.format == StatementFormat::kCsv && reading.message.empty()) {
    if (!StartingColumns(LoadCsvColumns(folder), reading.layout, mapping)) {
      if (!NameColumns(window, reading.layout, mapping)) return false;
      columnsNamed = true;
    }
    // Points at `mapping` itself, so later changes to it reach the next ReadStatement without
    // setting this again. It stays null for OFX and QIF files, which is how the preview is told
    // that there are no columns to name.
    choices.columns = &mapping;
    reading = ReadStatement(bytes, choices, statement);
  }

  if (message.empty() && !reading.accounts.empty()) {
    ListChoiceLogic logic(kAccountPrompt, AccountChoices(reading.accounts));
    if (RunDialog(window, "StatementChoiceDialog", logic) != 1) return false;
    // The chosen row is used as an index, so AccountChoices must keep the order of
    // `reading.accounts`.
    choices.account = reading.accounts[static_cast<size_t>(logic.chosen)].id;
    reading = ReadStatement(bytes, choices, statement);
  }
  if (message.empty() && reading.needsDateOrder) {
    ListChoiceLogic logic(kDateOrderPrompt, {kDateOrderChoices[0], kDateOrderChoices[1]});
    if (RunDialog(window, "StatementChoiceDialog", logic) != 1) return false;
    choices.dateOrder = logic.chosen == 1 ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
    reading = ReadStatement(bytes, choices, statement);
  }
  // One round shows at most one preview; only a request for other columns starts another round,
  // and the other outcomes return.
  for (;;) {
    if (message.empty() && reading.needsSign) {
      // Asked once: the answer is remembered with the columns.
      ListChoiceLogic logic(kSignPrompt, {kSignChoices[0], kSignChoices[1]});
      if (RunDialog(window, "StatementChoiceDialog", logic) != 1) return false;
      // Stored in the mapping rather than in `choices.positive`, and marked as named, so that it
      // is saved even when the columns themselves were known already.
      mapping.positive = logic.chosen == 0 ? PositiveAmounts::kSpent : PositiveAmounts::kReceived;
      columnsNamed = true;
      reading = ReadStatement(bytes, choices, statement);
    }
    // A failed load skipped the steps above with `reading` still empty; its message is kept and
    // shown here.
    if (message.empty()) message = reading.message;
    if (message.empty() && statement.lines.empty()) message = "The statement holds no transactions.";
    if (!message.empty()) {
      Complain(window, message, kImportCaption);
      return false;
    }
    // Must come before the moves: afterwards the lines are reached through `preview.statement()`.
    std::vector<LineMatch> matches = MatchStatement(account.entries, statement.lines);
    ImportPreview preview(std::move(statement), std::move(matches));
    INT_PTR answer = RunImportPreview(window, preview, choices.columns != nullptr);
    if (answer == IDC_IMPORT_COLUMNS) {
      // The columns named again; the file read and matched again with them.
      CsvMapping named = mapping;
      if (NameColumns(window, reading.layout, named)) {
        mapping = named;
        columnsNamed = true;
      }
      // Needed after a cancelled dialog too, since the statement was moved into the preview and
      // has to be filled again.
      reading = ReadStatement(bytes, choices, statement);
      continue;
    }
    if (answer != IDOK) return false;
    const Statement& imported = preview.statement();
    if (imported.hasLedgerBalance) {
      account.hasStatementBalance = true;
      account.statementBalance = imported.ledgerBalance;
      account.statementYear = imported.ledgerDate.year;
      account.statementMonth = imported.ledgerDate.month;
      account.statementDay = imported.ledgerDate.day;
    }
    bool changed = ApplyImport(account, imported.lines, preview.matches(), preview.taken(), window) > 0;
    if (changed && columnsNamed) {
      std::vector<RememberedColumns> remembered = LoadCsvColumns(folder);
      RememberColumns(remembered, reading.layout.headerLine, mapping);
      SaveCsvColumns(folder, remembered);
    }
    return changed;
  }
}

void ExportCommand(HWND window, const AccountWindow& account) {
  bool selectedOnly = false;
  if (account.selection.count > 0) {
    int answer = MessageBoxA(window, "Export only the selected entries?  No exports the whole account.",
                             kExportCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    selectedOnly = answer == IDYES;
  }
  char path[MAX_PATH] = "";
  DWORD filter = 1;
  if (!AskFile(window, true, path, filter)) return;
  // A typed ".qif" or ".csv" counts before the file type chosen.
  std::string name = path;
  std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // "MAY.QIF" is QIF and "may.csv" is CSV under either file type; "may.txt" follows the type, CSV
  // for 1 and QIF for 2.
  bool qif = ending == ".qif" || (ending != ".csv" && filter == 2);
  ExportFormat format = qif ? ExportFormat::kQif : ExportFormat::kCsv;
  std::string text = ExportEntries(format, account.entries, selectedOnly ? &account.selection : nullptr);
  SafeFileWriter out(path);
  out.Write(text);
  if (!out.Commit()) Complain(window, std::string("Could not write file ") + path, kExportCaption);
}

bool ReconcileCommand(HWND window, AccountWindow& account, const EntryContext& entry) {
  ReconcileFigures figures;
  if (account.hasStatementBalance) {
    figures.endDate = {account.statementYear, account.statementMonth, account.statementDay};
    figures.hasEndingBalance = true;
    figures.endingBalance = account.statementBalance;
  } else {
    SYSTEMTIME today;
    GetLocalTime(&today);
    figures.endDate = {today.wYear, today.wMonth, today.wDay};
  }
  bool corrected = false;
  // Answers whether the entry really changed, by comparing its formatted line before and after the
  // dialog; closing the dialog without a change leaves undo and `modified` alone.
  auto correct = [&account, &entry, &corrected](HWND owner, int32_t position) {
    const std::string before = FormatEntryLine(account.entries.Get(position));
    DLL<int> positions;
    positions.InsertAfter(0, position);
    RunModifyEntries(owner, entry, positions, account.entries);
    if (FormatEntryLine(account.entries.Get(position)) == before) return false;
    // Undo would no longer take back what the user did last.
    ForgetImport(account);
    account.modified = 1;
    corrected = true;
    if (entry.changed) entry.changed();  // journaled at once
    return true;
  };
  Reconciliation reconciliation(account);
  // Corrections are already in the account when the user cancels, so they still count as a change.
  if (RunReconcile(window, reconciliation, figures, correct) != IDOK) return corrected;
  // Finish stands first, so that an earlier correction cannot short-circuit it away.
  return reconciliation.Finish(account) > 0 || corrected;
}
