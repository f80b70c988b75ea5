// The folder of the preference files and of new accounts, decided once at
// start; an installed copy's data folder is created when it is missing.
#pragma once

#include <string>

// The key under HKEY_CURRENT_USER where the installer registers the folder it
// installed into ("InstallFolder") and the user's data folder ("DataFolder").
extern const char kProgramKey[];

// Ends with a backslash.
std::string PreferenceFolder();
