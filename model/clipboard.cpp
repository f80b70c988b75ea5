/*
 * Writes selected entries as a private block or as tab-separated text, and reads the private block
 * back. Both writers send their output to a TextSink, so Built can run one twice: first to count,
 * then to fill a string of that size. ParsePrivateClipboard takes the block apart through
 * BlockReader, which holds the bounds for it.
 */
#include "model/clipboard.h"

#include <cstring>

#include "model/account.h"

namespace {

constexpr char kCr = '\r';

// Reads the bytes of a bounded block.
class BlockReader {
 public:
  BlockReader(const char* data, size_t size) : data_(data), size_(size) {
    // Cuts the block at its first zero byte; the size test keeps memchr away from the pointer of
    // an empty block.
    const void* end = size_ > 0 ? std::memchr(data_, '\0', size_) : nullptr;
    if (end != nullptr) size_ = static_cast<size_t>(static_cast<const char*>(end) - data_);
  }
  bool AtEnd() const { return position_ >= size_; }
  char Next() { return AtEnd() ? '\0' : data_[position_++]; }
  char Peek() const { return AtEnd() ? '\0' : data_[position_]; }
  // Up to the next CR (consumed) or the end of the block.
  std::string_view Field() {
    const char* start = data_ + position_;
    const void* cr = std::memchr(start, kCr, size_ - position_);
    size_t length = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : size_ - position_;
    position_ += cr ? length + 1 : length;
    // A view into the block itself, valid only as long as the block is.
    return std::string_view(start, length);
  }

 private:
  const char* data_;
  size_t size_;
  size_t position_ = 0;
};

std::string Built(ClipboardWriter write, const DLL<Entry>& entries, const DLL<int>& selection) {
  TextSink counter;
  // Both passes must produce the same length, since the sink does not check its destination's
  // bounds.
  write(entries, selection, counter);
  std::string text(counter.size(), '\0');
  TextSink out(&text[0]);
  write(entries, selection, out);
  return text;
}

}  // namespace

TextSink& TextSink::operator+=(std::string_view text) {
  if (destination_ != nullptr) text.copy(destination_ + size_, text.size());
  size_ += text.size();
  return *this;
}

void WritePrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection, TextSink& out) {
  out += ' ';
  ForEachSelected(entries, selection, [&out](const Entry& entry) {
    out += entry.cleared == 1 ? '1' : '2';
    out += WordsOfType(entry.type).clipboardDigit;
    out += kCr;
    for (const char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.comment, entry.amount}) {
      out += std::string_view(field);
      out += kCr;
    }
  });
  // Entries start with "1" or "2", so a "9" in that place can only be the end mark.
  out += '9';
}

void WriteTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection, TextSink& out) {
  out += ' ';
  ForEachSelected(entries, selection, [&out](const Entry& entry) {
    AppendRegisterDescription(out, entry);
    out += '\t';
    bool debit = IsDebit(entry.type);
    // Debits fill the first of two amount columns, other types the second; either way three tabs
    // come before the date.
    if (!debit) out += '\t';
    AppendFormattedAmount(out, entry.amount);
    if (debit) out += '\t';
    out += '\t';
    AppendDisplayDate(out, entry);
    out += '\t';
    out += std::string_view(entry.comment);
    out += std::string_view("\r\n");
  });
}

std::string BuildPrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection) {
  return Built(WritePrivateClipboard, entries, selection);
}

std::string BuildTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection) {
  return Built(WriteTextClipboard, entries, selection);
}

void ParsePrivateClipboard(const char* data, size_t size, DLL<Entry>& entries) {
  BlockReader block(data, size);
  block.Next();  // the leading space
  while (!block.AtEnd()) {
    Entry entry = EmptyEntry();
    entry.cleared = block.Next() == '1' ? 1 : 0;
    entry.type = TypeOfClipboardDigit(block.Next());
    block.Next();  // the separator
    // An empty selection, " 9", also ends here: its "9" is taken as a cleared mark and nothing
    // follows.
    if (block.AtEnd()) return;  // an entry cut short before its fields is dropped
    SetCleanedField(entry.checkNumber, block.Field(), false);
    SetCleanedField(entry.month, block.Field(), false, 2);
    SetCleanedField(entry.day, block.Field(), false, 2);
    SetCleanedField(entry.year, block.Field(), false, 4);
    SetCleanedField(entry.comment, block.Field(), true);
    SetCleanedField(entry.amount, block.Field(), false);
    // Inserting at the front reverses the block: its first entry ends up behind the later ones.
    if (ReadsWithinLimits(entry.amount)) entries.InsertAfter(0, entry);
    if (block.Peek() == '9') return;
  }
}
