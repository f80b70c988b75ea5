// Command ids of the menus, accelerators and toolbar; also used by the
// resource script, so plain macros.
#pragma once

#define kCmdTile 12
#define kCmdCascade 13
#define kCmdArrangeIcons 14
#define kCmdCloseAll 15
#define kCmdClose 16
#define kCmdUndo 20
#define kCmdCut 21
#define kCmdPaste 22
#define kCmdCopy 23
#define kCmdSelectAll 24
#define kCmdDelete 25
#define kCmdPurge 26
#define kCmdUndoPurge 27
#define kCmdUnselectAll 28
#define kCmdPrinterSettings 29
#define kCmdMainSettings 30
#define kCmdReminders 31
#define kCmdTransactionSettings 32
#define kCmdCalculator 33
#define kCmdCalendar 34
#define kCmdWhatIf 36
#define kCmdModifyEntries 40
#define kCmdAddEntries 41
// The three recent ids must stay consecutive: the menu adds an entry's position to the first and
// FrameCommand subtracts it again, so 43 opens slot 43 - 42 + 1 = 2.
#define kCmdRecent1 42
#define kCmdRecent2 43
#define kCmdRecent3 44
#define kCmdHelp 50
#define kCmdAbout 51
#define kCmdAudit 60
#define kCmdGraph 61
#define kCmdStartBalance 62
#define kCmdToggleCleared 63
#define kCmdNew 64
#define kCmdOpen 65
#define kCmdSave 66
#define kCmdSaveAs 67
#define kCmdPassword 68
// The sort ids up to kCmdSortComments must stay unbroken, because CheckSortItem loops over the
// whole range.
#define kCmdSortCheckNumber 69
#define kCmdSortHighToLow 70
#define kCmdSortLowToHigh 71
#define kCmdSortChronological 72
#define kCmdSortReverse 73
#define kCmdSortType 74
#define kCmdSortComments 75
#define kCmdPrint 76
#define kCmdExit 77
#define kCmdRepaint 78
#define kCmdImportStatement 79
#define kCmdExport 80
#define kCmdReconcile 81
#define kCmdRestoreBackup 82
// Windows numbers the open register windows upwards from here in the Window menu, so command ids
// must stay below it.
#define kFirstWindowChild 300

/* Entries menu: Transfer */
#define kCmdTransfer 93
