// The user's preferences kept between runs: the settings record, the
// standard comments ("Comments.ini", else "Tallory.cfg") and the recent files
// ("Recent.ini"), all in the folder that was current at start.
#pragma once

#include <cstdint>
#include <string>

#include "model/dll.h"

constexpr int32_t kMostBackupsKept = 99;

struct Settings {
  int32_t printGrayBackground = 0;
  int32_t printHeadingInformation = 0;
  int32_t printBlueHeadings = 0;
  int32_t displayMode = 1;    // 1 cleared balances + comments, 2 balances + comments, 3 both balances
  int32_t headingColour = 1;  // 1 blue, 2 green, 3 red, 4 black
  // Check, ATM Withdrawal, Debit Card, Other Debit, Deposit, Interest, Other Increase.
  int32_t clearedDefault[7] = {};
  // How many backups of each account are kept (0 to 99; 0 makes none): a
  // number after the nine values of the second line, which older copies
  // do not read.
  int32_t backupsKept = 10;
  // 1: the entry dialog starts each new entry in the comment box; a flag
  // after the number of backups.
  int32_t startInComment = 0;
};

struct Comments {
  char text[31];
};

struct Recent {
  char title[513];
  char path[261];
};

// `folder` ends with the path separator. Answers nothing: a missing or damaged
// file leaves the start values and what could be read.
void LoadSettings(const std::string& folder, Settings& settings, DLL<Comments>& comments);
// The savers replace their file as an account is saved, so that a failure
// keeps the old file whole. Each answers 1 when written and then empties its
// list, or 0, leaving the list and the old file as they were.
int SaveSettings(const std::string& folder, const Settings& settings, DLL<Comments>& comments);
void LoadRecentFiles(const std::string& folder, DLL<Recent>& recent);
int SaveRecentFiles(const std::string& folder, DLL<Recent>& recent);

Comments MakeComment(const std::string& text);
Recent MakeRecent(const std::string& title, const std::string& path);
