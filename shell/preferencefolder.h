// Where the preference files live. A copy started from the folder the
// installer put it in keeps them in the data folder the installer chose, so
// that they stay in one place however the program is started; any other copy
// (the zip) keeps them in the folder it was started in.
#pragma once

#include <string>

struct PreferencePlace {
  std::string folder;  // ends with a backslash
  bool installed = false;
};

// `startFolder` is the current folder at start (ending with a backslash);
// `programFolder` the folder of the running program; `installFolder` and
// `dataFolder` what the installer registered, empty when nothing is.
PreferencePlace ChoosePreferencePlace(const std::string& startFolder, const std::string& programFolder,
                                      const std::string& installFolder, const std::string& dataFolder);
