/*
 * Turns an account's entries into a file of lines and back. The first word of a file picks the way
 * in: plain lines are parsed as they come, while sealed ones first need a password that yields the
 * key, and are opened once their total is known. Both ways meet in ParseEntryLine, the mirror of
 * FormatEntryLine, so a change to the field order must be made in both. One LineReader serves a
 * whole read: it hashes the bytes while it parses, and the stamp is taken last because that uses
 * up the rest of the file.
 */
#include "model/accountfile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "model/filestamp.h"
#include "model/protectedlines.h"
#include "model/safefile.h"

namespace {

const char kPlainMarker[] = "tallory";
const char kProtectedMarker[] = "talloryp";
// The reader drops CRs wherever they stand, so lines ended by a bare LF or by CR LF read the same.
const char kLineEnd[] = "\r\r\n";
const char kReadError[] = "Error Reading File";
const char kErrorCaption[] = "Error";
// Longest line read; the rest of a longer one is skipped.
constexpr size_t kLineLimit = 149;
// Sealed lines are longer than the text they hold.
constexpr size_t kSealedLineLimit = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Bytes of a file with every CR dropped, served as words and LF-ended lines.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}

  int Next() {
    for (;;) {
      if (position_ == length_ && !Refill()) return EOF;
      unsigned char c = static_cast<unsigned char>(buffer_[position_++]);
      if (c != '\r') return c;
    }
  }

  // The first word, white space skipped before it, and the one character
  // after it.
  std::string FirstWord() {
    int c = Next();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f') c = Next();
    std::string word;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f') {
      // A longer word is read to its end but kept to 16 characters, still more than either marker
      // has, so it cannot pass for one.
      if (word.size() < 16) word += static_cast<char>(c);
      c = Next();
    }
    return word;
  }

  // The size and hash of every byte of the file, those after what was
  // parsed read too: what a save compares with, without reading it again.
  void StampWholeFile(FileStamp& stamp) {
    // Each Refill overwrites the buffer, so nothing can be parsed after this; bytes already parsed
    // were hashed when they were loaded.
    while (Refill()) {
    }
    stamp.exists = true;
    stamp.size = size_;
    stamp.hash = hash_;
  }

  // Answers false when no LF-ended line is left; text after the last LF is
  // not a line, unless `endedByFile` allows it.
  bool NextLine(std::string& line, size_t limit, bool endedByFile = false) {
    line.clear();
    for (;;) {
      if (position_ == length_ && !Refill()) return endedByFile && !line.empty();
      const char* start = buffer_ + position_;
      size_t available = length_ - position_;
      const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
      size_t taken = lineFeed ? static_cast<size_t>(lineFeed - start) : available;
      AppendWithoutCr(line, start, taken, limit);
      // Moves past the whole run, also past what the limit kept out of `line`; otherwise the rest
      // of a long line would come back as the next one.
      position_ += taken;
      if (lineFeed) {
        ++position_;
        return true;
      }
    }
  }

 private:
  bool Refill() {
    // A read error looks like the end of the file here: both give 0 bytes. The hash covers the CRs
    // too, since it is taken before they are dropped.
    length_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    position_ = 0;
    size_ += length_;
    hash_ = ExtendHash(hash_, buffer_, length_);
    return length_ > 0;
  }

  static void AppendWithoutCr(std::string& line, const char* bytes, size_t length, size_t limit) {
    // Copies the runs between CRs, so CRs do not count towards the limit. With limit 149 and 140
    // characters held, a run of 20 gives its first 9.
    for (const char* end = bytes + length; bytes < end && line.size() < limit;) {
      const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', static_cast<size_t>(end - bytes)));
      const char* stop = cr ? cr : end;
      size_t room = limit - line.size();
      size_t run = static_cast<size_t>(stop - bytes);
      line.append(bytes, run < room ? run : room);
      bytes = cr ? cr + 1 : end;
    }
  }

  std::FILE* file_;
  char buffer_[1 << 16];
  size_t position_ = 0;
  size_t length_ = 0;
  uint64_t size_ = 0;
  uint64_t hash_ = kFreshHash;
};

// Cuts fields off the front of an entry line.
class FieldCutter {
 public:
  explicit FieldCutter(std::string_view line) : line_(line) {}

  // Ends at one space, so two in a row give an empty word. At the end of the line it keeps
  // answering empty words, which is how missing fields stay empty.
  std::string_view Word() {
    size_t end = line_.find(' ', position_);
    if (end == std::string_view::npos) end = line_.size();
    std::string_view word = line_.substr(position_, end - position_);
    position_ = end < line_.size() ? end + 1 : end;
    return word;
  }

  std::string_view Exactly(int32_t length) {
    size_t available = line_.size() - position_;
    size_t taken = length <= 0 ? 0 : (static_cast<size_t>(length) < available ? length : available);
    std::string_view text = line_.substr(position_, taken);
    position_ += taken;
    if (position_ < line_.size()) ++position_;  // the separator after it
    return text;
  }

 private:
  std::string_view line_;
  size_t position_ = 0;
};

void StripTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

int Refuse(AccountFileUi& ui, DLL<Entry>& entries, int32_t& startingBalance) {
  entries.Clear();
  startingBalance = 0;
  ui.ShowMessage(kReadError, kErrorCaption);
  return 0;
}

// An amount beyond the 32-bit range would be shown as written but summed at
// the limit, so a file holding one is refused.
bool Summable(const Entry& entry) { return ReadsWithinLimits(entry.amount); }

std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int ReadPlain(AccountFileUi& ui, const std::string& path, LineReader& reader, DLL<Entry>& entries,
              int32_t& startingBalance) {
  std::string line;
  reader.NextLine(line, kLineLimit, true);
  startingBalance = ReadNumber(line);
  // Lines behind an empty one are read too, so that the user can be told
  // how many there are; they sit in front of the list until answered.
  int32_t before = -1;
  while (reader.NextLine(line, kLineLimit, true)) {
    if (line.empty()) {
      if (before < 0) before = entries.count;
      continue;
    }
    Entry entry = ParseEntryLine(line);
    // This comes before the question, so an amount out of range refuses the file even when it
    // stands behind the empty line.
    if (!Summable(entry)) return Refuse(ui, entries, startingBalance);
    entries.InsertAfter(0, entry);
  }
  // With 5 entries read and the mark at 3, `after` is 2, and No removes position 1 twice. Empty
  // lines at the very end give 0 and no question.
  const int32_t after = before < 0 ? 0 : entries.count - before;
  if (after > 0 && !ui.AskYesNo(EmptyLineQuestion(FileNameOf(path), before, after)))
    for (int32_t i = 0; i < after; ++i) entries.Remove(1);
  return 1;
}

int ReadProtected(AccountFileUi& ui, LineReader& reader, DLL<Entry>& entries, int32_t& startingBalance,
                  char (&password)[15], FileKey* keyOut) {
  std::string line;
  KeyCheck check;
  reader.NextLine(line, kSealedLineLimit);
  StripTrailingSpaces(line);
  if (!ParseKeyCheckLine(line, check)) {
    ui.ShowMessage(kReadError, kErrorCaption);
    return 0;
  }
  FileKey key;
  std::string typed;
  // Besides answering, this fills `key` from the accepted text, which OpenLine needs below. The
  // size check keeps the text to 14 characters, so that it fits `password` with its terminator.
  auto isPassword = [&](const std::string& text) {
    return text.size() < sizeof password && UnlockKey(check, text, key);
  };
  if (!ui.AskPasswordForOpen(isPassword, typed)) return 0;

  std::vector<std::string> sealed;
  // Gathered first because OpenLine wants the total. Here a last line without its LF does not
  // count, unlike in a plain file.
  while (reader.NextLine(line, kSealedLineLimit) && !line.empty()) {
    StripTrailingSpaces(line);
    sealed.push_back(line);
  }
  uint32_t lineCount = static_cast<uint32_t>(sealed.size());
  std::string plain;
  bool good = lineCount > 0;
  for (uint32_t i = 0; good && i < lineCount; ++i) {
    good = OpenLine(key, sealed[i], i + 1, lineCount, plain);
    if (!good) break;
    if (plain.size() > kLineLimit) plain.resize(kLineLimit);
    if (i == 0) {
      startingBalance = ReadNumber(plain);
      continue;
    }
    Entry entry = ParseEntryLine(plain);
    good = Summable(entry);
    if (good) entries.InsertAfter(0, entry);
  }
  WipeBytes(&plain[0], plain.size());
  if (!good) return Refuse(ui, entries, startingBalance);
  // Copied out before `typed` is wiped, and after the last line has opened, so a refused file sets
  // no password.
  SetField(password, typed);
  WipeBytes(&typed[0], typed.size());
  if (keyOut != nullptr) std::memcpy(keyOut->bytes, key.bytes, sizeof key.bytes);
  return 1;
}

}  // namespace

void KnownPasswordUi::ShowMessage(const char* text, const char* caption) {
  if (inner_ != nullptr) inner_->ShowMessage(text, caption);
}

int KnownPasswordUi::AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword,
                                        std::string& password) {
  if (!known_.empty() && isPassword(known_)) {
    password = known_;
    return 1;
  }
  // Set before asking, so it stays true even when the user cancels; it is set too when `known_` is
  // empty.
  otherPassword = true;
  return inner_ != nullptr ? inner_->AskPasswordForOpen(isPassword, password) : 0;
}

// With 2 entries before it the empty line is number 5: marker 1, balance 2, entries 3 and 4.
std::string EmptyLineQuestion(const std::string& fileName, int32_t before, int32_t after) {
  // The marker and the starting balance come before the entries.
  return "Line " + std::to_string(before + 3) + " of " + fileName + " is empty, but " + std::to_string(after) +
         (after == 1 ? " more line follows" : " more lines follow") +
         " it.\n\nRead on past the empty line? No opens only the " + std::to_string(before) +
         (before == 1 ? " entry" : " entries") + " before it.";
}

std::string FormatEntryLine(const Entry& entry) {
  std::string line;
  line.reserve(96);
  line += entry.checkNumber;
  line += ' ';
  line += entry.month;
  line += ' ';
  line += entry.day;
  line += ' ';
  line += entry.year;
  line += ' ';
  // The length goes first because a comment may hold spaces: "Gas bill" is written as "8 Gas
  // bill", and the reader takes 8 characters instead of a word.
  line += std::to_string(std::strlen(entry.comment));
  line += ' ';
  line += entry.comment;
  line += ' ';
  line += entry.cleared == 1 ? "Cleared" : "UnCleared";
  line += ' ';
  line += WordsOfType(entry.type).fileWord;
  line += ' ';
  line += entry.amount;
  return line;
}

Entry ParseEntryLine(const std::string& line) {
  Entry entry = EmptyEntry();
  FieldCutter cut(line);
  SetField(entry.checkNumber, cut.Word());
  SetField(entry.month, cut.Word().substr(0, 2));
  SetField(entry.day, cut.Word().substr(0, 2));
  SetField(entry.year, cut.Word().substr(0, 4));
  int32_t commentLength = ReadNumber(cut.Word());
  SetField(entry.comment, cut.Exactly(commentLength));
  entry.cleared = cut.Word() == "Cleared" ? 1 : 0;
  entry.type = TypeOfFileWord(cut.Word());
  SetField(entry.amount, cut.Word());
  // A sealed line can even hold a CR or LF, which a plain save would turn
  // into broken lines; every line is cleaned as a pasted entry is.
  CleanFields(entry);
  return entry;
}

int WriteAccountFile(const std::string& path, const DLL<Entry>& entries, int32_t startingBalance,
                     const char* password, int32_t passwordProtected, FileKey* keyOut) {
  SafeFileWriter out(path);
  if (passwordProtected != 1) {
    out.Write(std::string(kPlainMarker) + kLineEnd);
    out.Write(std::to_string(startingBalance) + kLineEnd);
    for (int32_t i = 1; i <= entries.count; ++i) out.Write(FormatEntryLine(entries.Get(i)) + " " + kLineEnd);
    return out.Commit() ? 1 : 0;
  }
  FileKey key;
  std::string keyCheck = NewKeyCheckLine(password, key);
  // Leaving before Commit is how a failure keeps the old file at `path`.
  if (keyCheck.empty()) return 0;
  out.Write(std::string(kProtectedMarker) + kLineEnd);
  out.Write(keyCheck + " " + kLineEnd);
  uint32_t lineCount = static_cast<uint32_t>(entries.count) + 1;
  for (uint32_t number = 1; number <= lineCount; ++number) {
    std::string plain =
        number == 1 ? std::to_string(startingBalance) : FormatEntryLine(entries.Get(static_cast<int32_t>(number - 1)));
    std::string sealed = SealLine(key, plain, number, lineCount);
    WipeBytes(&plain[0], plain.size());
    if (sealed.empty()) return 0;
    out.Write(sealed + " " + kLineEnd);
  }
  if (!out.Commit()) return 0;
  if (keyOut != nullptr) std::memcpy(keyOut->bytes, key.bytes, sizeof key.bytes);
  return 1;
}

int ReadAccountFile(AccountFileUi& ui, const std::string& path, DLL<Entry>& entries, int32_t& startingBalance,
                    char (&password)[15], int32_t& passwordProtected, FileKey* keyOut, FileStamp* stamp) {
  // Binary mode, so that the bytes hashed are those on disk and no line ends are translated.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    ui.ShowMessage(kReadError, kErrorCaption);
    return 0;
  }
  // On the heap because the reader carries its 64 KB buffer inside it.
  auto reader = std::make_unique<LineReader>(file.get());
  std::string marker = reader->FirstWord();
  if (marker == kPlainMarker) {
    passwordProtected = 0;
    if (!ReadPlain(ui, path, *reader, entries, startingBalance)) return 0;
    if (stamp != nullptr) reader->StampWholeFile(*stamp);
    return 1;
  }
  if (marker != kProtectedMarker) {
    ui.ShowMessage(kReadError, kErrorCaption);
    return 0;
  }
  password[0] = '\0';
  if (!ReadProtected(ui, *reader, entries, startingBalance, password, keyOut)) return 0;
  passwordProtected = 1;
  if (stamp != nullptr) reader->StampWholeFile(*stamp);
  return 1;
}
