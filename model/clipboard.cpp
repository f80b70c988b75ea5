#include "model/clipboard.h"

#include "model/account.h"

namespace {

constexpr char kCr = '\r';

// Reads the bytes of a bounded block.
class BlockReader {
 public:
  BlockReader(const char* data, size_t size) : data_(data), size_(size) {
    for (size_t i = 0; i < size_; ++i)
      if (data_[i] == '\0') {
        size_ = i;
        break;
      }
  }
  bool AtEnd() const { return position_ >= size_; }
  char Next() { return AtEnd() ? '\0' : data_[position_++]; }
  char Peek() const { return AtEnd() ? '\0' : data_[position_]; }
  // Up to the next CR (consumed) or the end of the block.
  std::string Field() {
    std::string field;
    while (!AtEnd() && data_[position_] != kCr) field += data_[position_++];
    if (!AtEnd()) ++position_;
    return field;
  }

 private:
  const char* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace

std::string BuildPrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection) {
  std::string block = " ";
  ForEachSelected(entries, selection, [&block](const Entry& entry) {
    block += entry.cleared == 1 ? '1' : '2';
    block += WordsOfType(entry.type).clipboardDigit;
    block += kCr;
    for (const char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.comment, entry.amount}) {
      block += field;
      block += kCr;
    }
  });
  block += '9';
  return block;
}

std::string BuildTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection) {
  std::string text = " ";
  ForEachSelected(entries, selection, [&text](const Entry& entry) {
    text += RegisterDescription(entry) + "\t";
    text += IsDebit(entry.type) ? FormatAmount(entry.amount) + "\t" : "\t" + FormatAmount(entry.amount);
    text += "\t" + DisplayDate(entry) + "\t" + entry.comment + "\r\n";
  });
  return text;
}

void ParsePrivateClipboard(const char* data, size_t size, DLL<Entry>& entries) {
  BlockReader block(data, size);
  block.Next();  // the leading space
  while (!block.AtEnd()) {
    Entry entry = EmptyEntry();
    entry.cleared = block.Next() == '1' ? 1 : 0;
    entry.type = TypeOfClipboardDigit(block.Next());
    block.Next();  // the separator
    if (block.AtEnd()) return;  // an entry cut short before its fields is dropped
    SetField(entry.checkNumber, CleanedField(block.Field(), false));
    SetField(entry.month, CleanedField(block.Field(), false).substr(0, 2));
    SetField(entry.day, CleanedField(block.Field(), false).substr(0, 2));
    SetField(entry.year, CleanedField(block.Field(), false).substr(0, 4));
    SetField(entry.comment, CleanedField(block.Field(), true));
    SetField(entry.amount, CleanedField(block.Field(), false));
    entries.InsertAfter(0, entry);
    if (block.Peek() == '9') return;
  }
}
