/*
 * Reads the ProductVersion string of the 040904E4 block from the running program's version
 * resource, giving an empty string when the lookup fails.
 */
#include "shell/programversion_win.h"

#include <windows.h>

#include <vector>

std::string ProgramVersion() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return "";
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path, 0, size, block.data())) return "";
  // VerQueryValueA points this into block, so it is good only while block lives.
  char* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductVersion", reinterpret_cast<void**>(&value),
                      &length) ||
      length == 0)
    return "";
  return std::string(value, length - 1);  // the length counts the terminator
}
