/*
 * Keeps a list counted from 1 in which a file opened again moves to the front, and compares paths
 * without regard to the case of ASCII letters.
 */
#include "shell/recentlist.h"

bool SamePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string RecentMenuText(const std::string& path) {
  std::string text;
  for (char c : path) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

void AddRecentFile(DLL<Recent>& recent, const std::string& title, const std::string& path) {
  // A path already in front is left alone, old title included.
  if (recent.count > 0 && SamePath(recent.Get(1).path, path)) return;
  // Runs from the end so that a removal does not shift entries still to be compared.
  for (int32_t i = recent.count; i >= 2; --i)
    if (SamePath(recent.Get(i).path, path)) recent.Remove(i);
  recent.InsertAfter(0, MakeRecent(title, path));
  // Entries beyond three, which only a hand-made file brings, go too.
  while (recent.count > kRecentShown) recent.Remove(recent.count);
}

void RemoveRecentFile(DLL<Recent>& recent, int slot) {
  if (slot >= 1 && slot <= recent.count) recent.Remove(slot);
}
