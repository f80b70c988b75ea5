// The journal of unsaved changes, read back after a crash. The input is a
// run of record bodies, each after a two-byte length, which the target frames
// with their checksums behind a real header, so that what the fuzzer changes
// reaches the record parser instead of being refused as damaged; an input
// starting with 0xff is taken as the bytes after the header as they stand.
// Whatever is read must rebuild an account, and reading only the part that
// verified must give the same. An input starting with 0xfe is the same
// records read onto the account as if it were protected: a plain journal is
// never replayed onto a protected account.
#include <cstring>
#include <string>

#include "model/account.h"
#include "model/journal.h"
#include "model/protectedlines.h"
#include "model/sortlib.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/register/memorydisk.h"

namespace {

uint32_t Crc32(uint32_t index, const std::string& body) {
  uint32_t crc = 0xffffffffu;
  auto add = [&](unsigned char byte) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  };
  for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(index >> shift));
  for (char c : body) add(static_cast<unsigned char>(c));
  return crc ^ 0xffffffffu;
}

std::string Fixed(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

struct Base {
  std::string path = fuzz::PathOf("a.tly");
  DLL<Entry> entries;  // as read
  std::string header;
};

const Base& TheBase() {
  static Base* base = [] {
    auto* made = new Base();
    for (int i = 0; i < 5; ++i) {
      Entry entry = EmptyEntry();
      entry.type = kCheck + i;
      entry.cleared = i % 2;
      SetField(entry.checkNumber, std::to_string(100 + i));
      SetField(entry.month, std::to_string(1 + i));
      SetField(entry.day, "9");
      SetField(entry.year, "1999");
      SetField(entry.comment, "Payee");
      SetField(entry.amount, std::to_string(1000 * i));
      made->entries.InsertAfter(made->entries.count, entry);
    }
    if (WriteAccountFile(made->path, made->entries, 100, "", 0) != 1) std::abort();
    // The header as the program writes it after a save.
    MemoryDisk disk;
    AccountWindow account;
    for (int32_t i = 1; i <= made->entries.count; ++i) account.entries.InsertAfter(i - 1, made->entries.Get(i));
    made->entries.Clear();
    fuzz::FixedPasswordUser user;
    int32_t balance = 0, isProtected = 0;
    char password[15] = "";
    if (ReadAccountFile(user, made->path, made->entries, balance, password, isProtected) != 1) std::abort();
    account.startingBalance = 100;
    SetField(account.filePath, made->path);
    account.journal.Begin("", account, 0, nullptr);
    account.startingBalance = 5;
    if (!account.journal.Record(account)) std::abort();
    const std::string& written = disk.files.begin()->second;
    uint32_t length = static_cast<unsigned char>(written[0]) | static_cast<unsigned char>(written[1]) << 8;
    made->header = written.substr(0, 4 + length);
    return made;
  }();
  return *base;
}

JournalReading Read(const std::string& bytes, bool asProtected = false) {
  const Base& base = TheBase();
  auto refuse = [](const std::function<bool(const std::string&)>&, std::string&) { return false; };
  FileKey key{};
  return ReadJournal(bytes, base.path, BaseOfFile(base.path), base.entries, 100, asProtected ? 1 : 0,
                     asProtected ? "Secret1" : "", asProtected ? &key : nullptr, refuse);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Base& base = TheBase();
  std::string journal = base.header;
  const bool asProtected = size > 0 && data[0] == 0xfe;
  if (asProtected) {
    ++data;
    --size;
  }
  if (size > 0 && data[0] == 0xff) {
    journal.append(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    uint32_t index = 1;
    for (size_t at = 0; at + 2 <= size; ++index) {
      size_t length = data[at] | data[at + 1] << 8;
      at += 2;
      std::string body(reinterpret_cast<const char*>(data + at), std::min(length, size - at));
      at += body.size();
      journal += Fixed(static_cast<uint32_t>(body.size() + 4)) + body + Fixed(Crc32(index, body));
    }
  }
  if (asProtected) {
    fuzz::Require(Read(journal, true).status == JournalReading::kUnreadable, "never onto a protected account");
    return 0;
  }
  JournalReading reading = Read(journal);
  fuzz::Require(reading.status == JournalReading::kRestorable, "a real header is read");
  fuzz::Require(reading.verifiedLength >= base.header.size() && reading.verifiedLength <= journal.size(),
                "verified within the journal");
  DLL<Entry> entries;
  reading.state.Fill(entries);
  fuzz::Require(entries.count == static_cast<int32_t>(reading.state.list.size()), "every entry rebuilt");
  // Only what verified, read again, gives the same account and nothing more.
  JournalReading again = Read(journal.substr(0, reading.verifiedLength));
  fuzz::Require(!again.damaged && again.changes == reading.changes && again.state.list == reading.state.list &&
                    again.state.startingBalance == reading.state.startingBalance,
                "the verified part alone");
  DLL<Entry> rebuilt;
  again.state.Fill(rebuilt);
  for (int32_t i = 1; i <= entries.count; ++i)
    fuzz::Require(fuzz::SameEntry(entries.Get(i), rebuilt.Get(i)), "the same entries");
  return 0;
}
