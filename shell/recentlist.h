// The recent-files list of the File menus: at most three files, most recent
// first, one entry per path whatever its letter case.
#pragma once

#include <string>

#include "model/dll.h"
#include "model/settings.h"

constexpr int kRecentShown = 3;
constexpr int kFirstRecentCommand = 42;

void AddRecentFile(DLL<Recent>& recent, const std::string& title, const std::string& path);
// `slot` is 1 to 3.
void RemoveRecentFile(DLL<Recent>& recent, int slot);
bool SamePath(const std::string& a, const std::string& b);
// A path as a menu item shows it: each "&" doubled, so none marks a key.
std::string RecentMenuText(const std::string& path);
