/*
 * Picks the data folder only when the program runs from the registered install folder and both
 * registered paths are plain full ones; otherwise it falls back to the start folder.
 */
#include "shell/preferencefolder.h"

#include "shell/recentlist.h"
#include "shell/windowspath.h"

namespace {

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

PreferencePlace ChoosePreferencePlace(const std::string& startFolder, const std::string& programFolder,
                                      const std::string& installFolder, const std::string& dataFolder) {
  std::string data = WithoutTrailingSeparators(dataFolder);
  // Room is left for the backslash and a file name.
  if (!IsPlainAbsolutePath(installFolder) || !IsPlainAbsolutePath(data) || data.size() > kMaxPlainPath - 13 ||
      !SamePath(WithoutTrailingSeparators(programFolder), WithoutTrailingSeparators(installFolder)))
    return {startFolder, false};
  if (data.back() != '\\' && data.back() != '/') data += '\\';
  return {data, true};
}
