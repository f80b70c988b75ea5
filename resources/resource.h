/* Resource ids: command ids, then dialog control ids by dialog. Shared by the
   resource script and the code, so plain macros. -1 is a static label. */
#pragma once

#include "resources/commandids.h"

#define IDC_STATIC -1

/* Frame children */
#define IDC_MDICLIENT 1
#define IDC_TOOLBAR 11
#define IDC_STATUSBAR 17

/* AboutBox: "Tallory 95 version" and the version resource's version */
#define IDC_ABOUT_VERSION 190

/* NewAccountDialog */
#define IDC_NEWACCOUNT_BALANCE 172
#define IDC_NEWACCOUNT_NAME 173
#define IDC_NEWACCOUNT_OK 170
#define IDC_NEWACCOUNT_HELP 171

/* StartingBalanceDialog */
#define IDC_STARTBALANCE_BOX 172
#define IDC_STARTBALANCE_HELP 185

/* PurgeDialog */
#define IDC_PURGE_INFO 174
#define IDC_PURGE_COUNT 175
#define IDC_PURGE_HELP 176

/* Password dialogs */
#define IDC_PASSWORD_CHANGE 200
#define IDC_PASSWORD_REMOVE 201
#define IDC_PASSWORD_FIELD 202
#define IDC_PASSWORD_CONFIRM 203
#define IDC_PASSWORD_HELP 181
#define IDC_OPENPASSWORD_FIELD 172

/* PrintSettingsDialog */
#define IDC_PRINT_GRAY 105
#define IDC_PRINT_HEADING 106
#define IDC_PRINT_BLUE 107
#define IDC_PRINT_HELP 108

/* MainWindowSettingsDialog */
#define IDC_MAIN_BOTH 240
#define IDC_MAIN_CLEARED 241
#define IDC_MAIN_UNCLEARED 242
#define IDC_MAIN_BLUE 243
#define IDC_MAIN_RED 244
#define IDC_MAIN_GREEN 245
#define IDC_MAIN_BLACK 246
#define IDC_MAIN_HELP 247
#define IDC_MAIN_BACKUPS 248
#define IDC_MAIN_GROUP_BALANCES 116
#define IDC_MAIN_GROUP_HEADINGS 117

/* TransactionSettingsDialog */
#define IDC_TRANS_CHECK 230
#define IDC_TRANS_ATM 231
#define IDC_TRANS_DEBITCARD 232
#define IDC_TRANS_OTHERDEBIT 233
#define IDC_TRANS_DEPOSIT 234
#define IDC_TRANS_INTEREST 235
#define IDC_TRANS_OTHERINCREASE 236
#define IDC_TRANS_HELP 9

/* ImportPreviewDialog and ReconcileDialog: a drawn list of ticked lines */
#define IDC_TICKLIST 320
#define IDC_IMPORT_TOTALS 321
#define IDC_IMPORT_TOGGLE 322
#define IDC_IMPORT_HELP 323
#define IDC_IMPORT_COLUMNS 324
#define IDC_RECONCILE_DATE 330
#define IDC_RECONCILE_BALANCE 331
#define IDC_RECONCILE_CLEARED 332
#define IDC_RECONCILE_DIFFERENCE 333
#define IDC_RECONCILE_TICKALL 334
#define IDC_RECONCILE_HELP 335

/* CsvColumnsDialog */
#define IDC_CSV_DATE 340
#define IDC_CSV_AMOUNT 341
#define IDC_CSV_DEBIT 342
#define IDC_CSV_CREDIT 343
#define IDC_CSV_PAYEE 344
#define IDC_CSV_CHECK 345
#define IDC_CSV_ORDER 346
#define IDC_CSV_HELP 347

/* StatementChoiceDialog */
#define IDC_CHOICE_PROMPT 350
#define IDC_CHOICE_LIST 351

/* RestoreBackupDialog */
#define IDC_BACKUP_LIST 360
#define IDC_BACKUP_HELP 361

/* ImportPreviewDialog: what the user should know of the file as a whole */
#define IDC_IMPORT_NOTE 640

/* ReconcileDialog's Find the Difference button and FindDifferenceDialog */
#define IDC_RECONCILE_FIND 700
#define IDC_DIFFERENCE_LIST 701
#define IDC_DIFFERENCE_HELP 702

/* TransferDialog */
#define IDC_TRANSFER_ACCOUNT 703
#define IDC_TRANSFER_AMOUNT 704
#define IDC_TRANSFER_MONTH 705
#define IDC_TRANSFER_DAY 706
#define IDC_TRANSFER_YEAR 707
#define IDC_TRANSFER_LATER 708
#define IDC_TRANSFER_EARLIER 709
#define IDC_TRANSFER_TO 710
#define IDC_TRANSFER_FROM 711
#define IDC_TRANSFER_COMMENT 712
#define IDC_TRANSFER_HELP 713

/* TransactionSettingsDialog: where a new entry starts */
#define IDC_TRANS_START_COMMENT 680

/* RemindersDialog: a due reminder entered as a payment */
#define IDC_REMINDERS_ENTER_PAYMENT 681
