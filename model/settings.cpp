#include "model/settings.h"

#include <cstdio>
#include <memory>

#include "model/entry.h"
#include "model/safefile.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

// A line up to LF or NUL, CR dropped. False when it runs past `limit`
// characters, which ends the reading of that file.
bool ReadLimitedLine(std::FILE* file, size_t limit, std::string& line, bool& atEnd) {
  line.clear();
  for (;;) {
    int c = std::fgetc(file);
    if (c == EOF) {
      atEnd = true;
      return true;
    }
    if (c == '\n' || c == 0) return true;
    if (c == '\r') continue;
    if (line.size() == limit) return false;
    line += static_cast<char>(c);
  }
}

char Value(const std::string& line, size_t k) { return line[2 * (k - 1)]; }
size_t ValueCount(const std::string& line) { return (line.size() + 1) / 2; }

// Each comment is up to a line end or 30 characters; the character after it
// (the line end, CR LF or LF, or the 31st of a longer line) is dropped. A
// comment cut short by the end of the file is not taken, nor an empty one.
// Control characters are dropped, as from a pasted entry: a tab would reach
// an entry's comment and be lost when its account is read again.
void ReadComments(std::FILE* file, DLL<Comments>& comments) {
  for (;;) {
    std::string text;
    int c = 0;
    while (text.size() < 30 && (c = std::fgetc(file)) != EOF && c != '\n') {
      if (c != '\r') text += static_cast<char>(c);
    }
    if (c == EOF) return;
    if (c != '\n') {
      int next = std::fgetc(file);
      if (next == '\r' && (next = std::fgetc(file)) != '\n' && next != EOF) std::ungetc(next, file);
    }
    text = CleanedField(text, true);
    if (!text.empty()) comments.InsertAfter(comments.count, MakeComment(text));
  }
}

// The number that follows the nine values of the second line; without one
// (a file of an older copy), or beyond two digits, the default.
int32_t ReadBackupsKept(const std::string& line) {
  const size_t start = 18;
  size_t end = start;
  while (end < line.size() && end < start + 3 && line[end] >= '0' && line[end] <= '9') ++end;
  if (end == start || end - start > 2) return Settings().backupsKept;
  return std::stoi(line.substr(start, end - start));
}

// The flag after the number of backups: " 1" or anything else.
int32_t ReadStartInComment(const std::string& line) {
  size_t end = 18;
  while (end < line.size() && end < 20 && line[end] >= '0' && line[end] <= '9') ++end;
  return end > 18 && line.compare(end, 2, " 1") == 0 ? 1 : 0;
}

}  // namespace

Comments MakeComment(const std::string& text) {
  Comments comment;
  SetField(comment.text, text);
  return comment;
}

Recent MakeRecent(const std::string& title, const std::string& path) {
  Recent recent;
  SetField(recent.title, title);
  SetField(recent.path, path);
  return recent;
}

void LoadSettings(const std::string& folder, Settings& settings, DLL<Comments>& comments) {
  File file = OpenFile(folder + "Comments.ini", "rb");
  if (!file) file = OpenFile(folder + "Tallory.cfg", "rb");
  if (!file) return;
  settings.printGrayBackground = 0;
  settings.printHeadingInformation = 1;
  settings.printBlueHeadings = 0;
  // What the writer falls back to when line 2 does not supply them.
  settings.displayMode = 3;
  settings.headingColour = 4;
  settings.clearedDefault[0] = 0;
  for (int k = 1; k < 7; ++k) settings.clearedDefault[k] = 1;

  std::string line;
  bool atEnd = false;
  if (!ReadLimitedLine(file.get(), 149, line, atEnd)) return;
  int32_t* flags[3] = {&settings.printGrayBackground, &settings.printHeadingInformation, &settings.printBlueHeadings};
  for (size_t k = 1; k <= 3 && k <= ValueCount(line); ++k) *flags[k - 1] = Value(line, k) == '1';
  if (atEnd || !ReadLimitedLine(file.get(), 149, line, atEnd)) return;
  size_t values = ValueCount(line);
  if (values >= 1) settings.displayMode = Value(line, 1) == '1' ? 1 : (Value(line, 1) == '2' ? 2 : 3);
  if (values >= 2) {
    char colour = Value(line, 2);
    settings.headingColour = colour >= '1' && colour <= '3' ? colour - '0' : 4;
  }
  for (size_t k = 3; k <= 9 && k <= values; ++k) settings.clearedDefault[k - 3] = Value(line, k) == '1';
  settings.backupsKept = ReadBackupsKept(line);
  settings.startInComment = ReadStartInComment(line);
  if (!atEnd) ReadComments(file.get(), comments);
}

int SaveSettings(const std::string& folder, const Settings& settings, DLL<Comments>& comments) {
  SafeFileWriter file(folder + "Comments.ini");
  char line[64];
  std::snprintf(line, sizeof line, "%c %c %c \r\n", settings.printGrayBackground == 1 ? '1' : '0',
                settings.printHeadingInformation == 1 ? '1' : '0', settings.printBlueHeadings == 1 ? '1' : '0');
  file.Write(line);
  // A file that supplied no mode or colour is written back with the fallbacks.
  int displayMode = settings.displayMode >= 1 && settings.displayMode <= 3 ? settings.displayMode : 3;
  int headingColour = settings.headingColour >= 1 && settings.headingColour <= 4 ? settings.headingColour : 4;
  std::string values = std::to_string(displayMode) + " " + std::to_string(headingColour);
  for (int32_t flag : settings.clearedDefault) values += flag == 1 ? " 1" : " 0";
  const bool keptInRange = settings.backupsKept >= 0 && settings.backupsKept <= kMostBackupsKept;
  values += " " + std::to_string(keptInRange ? settings.backupsKept : Settings().backupsKept);
  values += settings.startInComment == 1 ? " 1" : " 0";
  file.Write(values + "\r\n");
  for (int32_t i = 1; i <= comments.count; ++i) file.Write(std::string(comments.Get(i).text) + "\r\n");
  if (!file.Commit()) return 0;
  comments.Clear();
  return 1;
}

void LoadRecentFiles(const std::string& folder, DLL<Recent>& recent) {
  File file = OpenFile(folder + "Recent.ini", "rb");
  if (!file) return;
  std::string title, path;
  bool atEnd = false;
  for (;;) {
    if (!ReadLimitedLine(file.get(), 512, title, atEnd) || (atEnd && title.empty())) return;
    if (atEnd || !ReadLimitedLine(file.get(), 260, path, atEnd)) return;
    if (!path.empty()) recent.InsertAfter(recent.count, MakeRecent(title, path));
    if (atEnd) return;
  }
}

int SaveRecentFiles(const std::string& folder, DLL<Recent>& recent) {
  SafeFileWriter file(folder + "Recent.ini");
  for (int32_t i = 1; i <= recent.count; ++i) {
    Recent item = recent.Get(i);
    file.Write(std::string(item.title) + "\r\n" + item.path + "\r\n");
  }
  if (!file.Commit()) return 0;
  recent.Clear();
  return 1;
}
