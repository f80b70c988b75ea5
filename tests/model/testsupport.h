// Small helpers shared by the model tests: a scratch folder, file bytes, a
// scripted user, and entries written compactly.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/accountfile.h"
#include "model/dll.h"
#include "model/entry.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tallory-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(path_)) names.push_back(item.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file the build copies beside the test program (the fixtures, the built
// help, the resource script), found from whatever folder the tests start in.
inline std::string BesideTests(const std::string& name) {
#ifdef _WIN32
  std::filesystem::path folder = std::filesystem::path(_pgmptr).parent_path();
#else
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
  return (folder / name).string();
}

// Answers the password question with a list of typed texts, then cancels;
// every Yes-or-No question with `yes`.
class ScriptedUser : public AccountFileUi {
 public:
  std::vector<std::string> typed;
  std::vector<std::string> messages;  // "caption: text"
  std::vector<std::string> questions;
  bool yes = true;
  int passwordQuestions = 0;

  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return yes;
  }
  void ShowMessage(const char* text, const char* caption) override {
    messages.push_back(std::string(caption) + ": " + text);
  }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override {
    ++passwordQuestions;
    for (const std::string& attempt : typed) {
      if (isPassword(attempt)) {
        password = attempt;
        return 1;
      }
    }
    return 0;
  }
};

// "cleared type check month/day/year comment amount", for example
// MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "1234").
inline Entry MakeEntry(int cleared, int type, const std::string& check, const std::string& month,
                       const std::string& day, const std::string& year, const std::string& comment,
                       const std::string& amount) {
  Entry entry = EmptyEntry();
  entry.cleared = cleared;
  entry.type = type;
  SetField(entry.checkNumber, check);
  SetField(entry.month, month);
  SetField(entry.day, day);
  SetField(entry.year, year);
  SetField(entry.comment, comment);
  SetField(entry.amount, amount);
  return entry;
}

inline void Append(DLL<Entry>& list, const Entry& entry) { list.InsertAfter(list.count, entry); }

inline std::vector<std::string> Lines(const DLL<Entry>& list) {
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= list.count; ++i) lines.push_back(FormatEntryLine(list.Get(i)));
  return lines;
}
