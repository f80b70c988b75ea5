// When a save protects an account, or gives it a new password, its older
// backups would still open without that password (or with the old one):
// they are sealed again under the new one.
#pragma once

#include <string>
#include <vector>

struct ResealOutcome {
  int resealed = 0;
  // Backups that the old password opens but that could not be sealed again.
  std::vector<std::string> failed;
};

// Each backup of the account in `folder` that opens without a password or
// with `oldPassword` is written again, in place, protected by `newPassword`
// (not empty). Backups of any other password, and damaged ones, stay as
// they are.
ResealOutcome ResealBackups(const std::string& folder, const std::string& accountPath, const std::string& oldPassword,
                            const std::string& newPassword);
