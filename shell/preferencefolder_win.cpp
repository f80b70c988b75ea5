/*
 * Gathers the current folder, the program's folder and the two registered folders, lets
 * ChoosePreferencePlace decide between them, and creates the data folder when that is the one
 * chosen. A failed registry lookup gives an empty string.
 */
#include "shell/preferencefolder_win.h"

#include <windows.h>

#include "shell/preferencefolder.h"

const char kProgramKey[] = "Software\\Tallory 95";

namespace {

std::string RegisteredFolder(const char* name) {
  char value[MAX_PATH] = "";
  DWORD size = sizeof value;
  if (RegGetValueA(HKEY_CURRENT_USER, kProgramKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return "";
  return value;
}

// Long names, so that a start through a short (8.3) path still matches.
std::string LongPath(const std::string& path) {
  char full[MAX_PATH] = "";
  DWORD length = GetLongPathNameA(path.c_str(), full, sizeof full);
  // A length of 0 means failure, as for a path that does not exist, and one at or above the buffer
  // size means the name did not fit; either way the path stays as given.
  return length > 0 && length < sizeof full ? full : path;
}

std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return "";
  std::string folder(path, length);
  return LongPath(folder.substr(0, folder.find_last_of('\\')));
}

std::string CurrentDirectory() {
  char directory[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof directory, directory);
  std::string folder = directory;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// Each missing level in turn, from the drive or share down.
void CreateFolders(const std::string& folder) {
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
}

}  // namespace

std::string PreferenceFolder() {
  std::string install = RegisteredFolder("InstallFolder");
  PreferencePlace place = ChoosePreferencePlace(CurrentDirectory(), ProgramFolder(),
                                                install.empty() ? install : LongPath(install),
                                                RegisteredFolder("DataFolder"));
  if (place.installed) CreateFolders(place.folder);
  return place.folder;
}
