/*
 * Keeps an append-only log of an account's changes in a file of its own and replays it onto the
 * account file's entries. AccountJournal compares the window with its own JournalState, encodes
 * the difference as a record, applies it through ApplyBody and appends it; ReadJournal runs
 * ApplyBody over the stored records. Begin or Adopt comes first, Record and RecordSort follow, and
 * End deletes the log. Entries are named by their number in `seen`, which grows with new ones,
 * while `list` holds the current order. Records are framed by their length and either checksummed
 * or sealed, both tied to the record's index.
 */
#include "model/journal.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>

#include "model/account.h"
#include "model/protectedlines.h"
#include "model/safefile.h"
#include "model/sortlib.h"


namespace {

const char kMagic[] = "TLYJ";
// Version 2 binds a sealed journal's header into every record and keeps the
// starting balance inside the sealed check; version 1 is still read.
constexpr unsigned char kVersion = 2;
// Longer records are damage: a million new entries take far less.
constexpr uint32_t kMostRecordBytes = 1u << 28;
constexpr uint32_t kNone = 0xffffffffu;
// No account comes near this many entries (the program is made for a
// hundred thousand); each record may copy the whole list again, so without a
// bound a few kilobytes of records would ask for more memory than there is.
constexpr size_t kMostEntries = size_t{1} << 21;

enum RecordKind : unsigned char { kChange = 1, kSorted = 2, kPassword = 3, kSealFromHere = 4 };
// Runs of entries seen before (by number, or with the cleared flag turned),
// new entries written out, and runs of the list as it was (by position).
enum SegmentKind : unsigned char { kCopy = 0, kCopyFlipped = 1, kNew = 2, kKept = 3 };

// The record's index goes into the checksum ahead of the body, four bytes with the lowest first,
// though it is not stored in the record. A record moved to another place in the journal, or one
// that follows a lost record, therefore fails its check. The table of 256 remainders is made on
// the first call and kept.
uint32_t Crc32(uint32_t index, const std::string& body) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  uint32_t crc = 0xffffffffu;
  auto add = [&](unsigned char byte) { crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8); };
  for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(index >> shift));
  for (char c : body) add(static_cast<unsigned char>(c));
  return crc ^ 0xffffffffu;
}

// Uses the start value and multiplier of kFreshHash and ExtendHash, so a fingerprint from
// BaseOfFile equals what ExtendHash gives for the same bytes. The results end up in journal
// headers and file names, so other constants would orphan existing journals.
uint64_t Fnv(const char* bytes, size_t length, uint64_t hash = 1469598103934665603ull) {
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Little-endian numbers and short texts.
class Writer {
 public:
  std::string bytes;
  void Byte(unsigned char value) { bytes += static_cast<char>(value); }
  void Fixed(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<unsigned char>(value >> (8 * i)));
  }
  // Seven bits go in each byte, the lowest first, and the top bit says that more follow. 300
  // leaves 0xac, then 300 >> 7 = 2 as 0x02; anything below 128 takes one byte.
  void Number(uint64_t value) {
    while (value >= 0x80) {
      Byte(static_cast<unsigned char>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<unsigned char>(value));
  }
  void Text(std::string_view text) {
    Number(text.size());
    bytes += text;
  }
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Once false it stays false: reading past the end gives zeros and clears it, so callers can read
  // a whole run of fields and test it once before using them.
  bool ok = true;
  unsigned char Byte() {
    if (position_ >= bytes_.size()) {
      ok = false;
      return 0;
    }
    return static_cast<unsigned char>(bytes_[position_++]);
  }
  uint64_t Fixed(int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
  }
  uint64_t Number() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      unsigned char byte = Byte();
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    ok = false;
    return 0;
  }
  std::string_view Text(size_t most) {
    uint64_t length = Number();
    // The length is compared with what is left rather than added to the position, so a huge one
    // cannot wrap round. The text returned is a view and lives only as long as the bytes given to
    // the Reader.
    if (!ok || length > most || length > bytes_.size() - position_) {
      ok = false;
      return {};
    }
    std::string_view text = bytes_.substr(position_, length);
    position_ += length;
    return text;
  }
  std::string_view Raw(size_t length) {
    if (length > bytes_.size() - position_) {
      ok = false;
      return {};
    }
    std::string_view raw = bytes_.substr(position_, length);
    position_ += length;
    return raw;
  }
  bool AtEnd() const { return position_ == bytes_.size(); }
  size_t Position() const { return position_; }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

template <size_t N>
void WriteField(Writer& out, const char (&field)[N]) {
  out.Text(std::string_view(field, strnlen(field, N)));
}

template <size_t N>
bool ReadField(Reader& in, char (&field)[N]) {
  std::string_view text = in.Text(N - 1);
  if (!in.ok || text.find('\0') != std::string_view::npos) return false;
  SetField(field, text);
  return true;
}

void WriteEntry(Writer& out, const Entry& entry) {
  out.Fixed(static_cast<uint32_t>(entry.cleared), 4);
  out.Fixed(static_cast<uint32_t>(entry.type), 4);
  WriteField(out, entry.checkNumber);
  WriteField(out, entry.month);
  WriteField(out, entry.day);
  WriteField(out, entry.year);
  WriteField(out, entry.comment);
  WriteField(out, entry.amount);
}

// An entry comes back as the account file's reader would make it: a known
// type, cleared or not, the date's fields at their lengths, no line breaks,
// and an amount that sums.
bool ReadEntry(Reader& in, Entry& entry) {
  entry = EmptyEntry();
  entry.cleared = in.Fixed(4) == 1 ? 1 : 0;
  entry.type = static_cast<int32_t>(in.Fixed(4));
  if (!ReadField(in, entry.checkNumber) || !ReadField(in, entry.month) || !ReadField(in, entry.day) ||
      !ReadField(in, entry.year) || !ReadField(in, entry.comment) || !ReadField(in, entry.amount))
    return false;
  entry.type = WordsOfType(entry.type).code;
  entry.month[2] = entry.day[2] = entry.year[4] = '\0';
  CleanFields(entry);
  return ReadsWithinLimits(entry.amount);
}

bool SameFields(const Entry& a, const Entry& b) {
  return a.type == b.type && std::strcmp(a.amount, b.amount) == 0 && std::strcmp(a.day, b.day) == 0 &&
         std::strcmp(a.month, b.month) == 0 && std::strcmp(a.year, b.year) == 0 &&
         std::strcmp(a.checkNumber, b.checkNumber) == 0 && std::strcmp(a.comment, b.comment) == 0;
}

bool SameEntry(const Entry& a, const Entry& b) { return a.cleared == b.cleared && SameFields(a, b); }

// Accepts only a present flag of exactly 0 or 1, because those are the values Flipped gives. An
// entry seen with 2 counts as not cleared: it matches one now at 1, which Flipped makes of it, but
// not one now at 0.
bool FlippedEntry(const Entry& seen, const Entry& now) {
  return (now.cleared == 0 || now.cleared == 1) && (seen.cleared == 1) != (now.cleared == 1) && SameFields(seen, now);
}

Entry Flipped(Entry entry) {
  entry.cleared = entry.cleared == 1 ? 0 : 1;
  return entry;
}

// `cleared` stays out of the hash so that an entry and its turned twin land in one chain, where
// Find looks for both. Each text is hashed with its terminator, so "ab", "c" and "a", "bc" in
// neighbouring fields feed different bytes.
uint64_t HashOf(const Entry& entry) {
  uint64_t hash = Fnv(reinterpret_cast<const char*>(&entry.type), sizeof entry.type);
  for (const char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.comment, entry.amount})
    hash = Fnv(field, std::strlen(field) + 1, hash);
  return hash;
}

std::string FoldedPath(const std::string& path) {
  std::string folded;
  for (char c : path) folded += c == '/' ? '\\' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return folded;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The index makes each record's context its own, so a sealed record copied to another place does
// not open there.
std::string ContextOf(uint32_t record) { return "tallory journal record " + std::to_string(record); }

// Applies one record's body to `state`; on failure `state` is as it was.
bool ApplyBody(JournalState& state, const std::string& body, int64_t& time, bool& isChange) {
  Reader in(body);
  unsigned char kind = in.Byte();
  time = static_cast<int64_t>(in.Fixed(8));
  isChange = kind != kSorted;
  if (kind == kSorted) {
    int32_t mode = static_cast<int32_t>(in.Fixed(4));
    if (!in.ok || !in.AtEnd() || mode < kSortByCheckNumber || mode > kSortByComment) return false;
    DLL<Entry> entries;
    for (uint32_t id : state.list) {
      Entry entry = state.seen[id];
      // The entry carries its number through the sort in `selected`, and the loop after the sort
      // reads the new order back. With list 4, 7, 9 and a sort that puts the second entry first,
      // the result starts with 7. `seen` itself is not moved, so the numbers used by other records
      // keep their meaning.
      entry.selected = static_cast<int32_t>(id);
      entries.InsertAfter(entries.count, entry);
    }
    SortTheEntries(nullptr, &entries, mode);
    for (int32_t i = 1; i <= entries.count; ++i)
      state.list[static_cast<size_t>(i - 1)] = static_cast<uint32_t>(entries.Get(i).selected);
    state.sortMode = mode;
    return true;
  }
  if (kind == kPassword) {
    unsigned char isProtected = in.Byte();
    std::string_view password = in.Text(14);
    if (!in.ok || !in.AtEnd() || isProtected > 1 || password.find('\0') != std::string_view::npos) return false;
    state.passwordProtected = isProtected;
    state.password = std::string(password);
    return true;
  }
  if (kind != kChange) return false;
  int32_t balance = static_cast<int32_t>(in.Fixed(4));
  int32_t mode = static_cast<int32_t>(in.Fixed(4));
  // The new list is the first `front` numbers of the old one, then what the segments give, then
  // its last `back` numbers. Inserting one entry into 0 1 2 3 4 after 1 gives front 2, back 3 and
  // one kNew segment: 0 1, then 5 for the new entry, then 2 3 4.
  uint64_t front = in.Number(), back = in.Number(), segments = in.Number();
  size_t count = state.list.size();
  if (!in.ok || front > count || back > count - front || mode < kSortByCheckNumber || mode > kSortByComment)
    return false;
  // New and flipped entries are added to `seen` while the segments are still being read; this
  // length is what a failure cuts it back to. The list is built aside and swapped in at the end
  // for the same reason.
  size_t seenBefore = state.seen.size();
  std::vector<uint32_t> list(state.list.begin(), state.list.begin() + static_cast<ptrdiff_t>(front));
  bool good = true;
  // A false count cannot keep this loop running: past the end Byte returns 0, which is kCopy, and
  // that branch fails because in.ok is false.
  for (uint64_t s = 0; good && s < segments; ++s) {
    unsigned char segment = in.Byte();
    if (segment == kNew) {
      uint64_t added = in.Number();
      for (uint64_t i = 0; good && i < added; ++i) {
        Entry entry;
        good = ReadEntry(in, entry) && state.seen.size() < kMostEntries && list.size() + back < kMostEntries;
        if (!good) break;
        list.push_back(static_cast<uint32_t>(state.seen.size()));
        state.seen.push_back(entry);
      }
      continue;
    }
    uint64_t first = in.Number(), length = in.Number();
    if (segment == kKept) {
      good = in.ok && length > 0 && first < count && length <= count - first &&
             list.size() + back + length <= kMostEntries;
      if (good)
        list.insert(list.end(), state.list.begin() + static_cast<ptrdiff_t>(first),
                    state.list.begin() + static_cast<ptrdiff_t>(first + length));
      continue;
    }
    good = in.ok && (segment == kCopy || segment == kCopyFlipped) && length > 0 && first < state.seen.size() &&
           length <= state.seen.size() - first && list.size() + back + length <= kMostEntries &&
           (segment == kCopy || state.seen.size() + length <= kMostEntries);
    for (uint64_t i = 0; good && i < length; ++i) {
      if (segment == kCopy) {
        list.push_back(static_cast<uint32_t>(first + i));
        continue;
      }
      list.push_back(static_cast<uint32_t>(state.seen.size()));
      // Flipped takes its entry by value, so `seen` may move its storage while growing without
      // leaving the argument pointing at freed memory. The old entry stays under its own number,
      // and the turned one gets a new number.
      state.seen.push_back(Flipped(state.seen[first + i]));
    }
  }
  if (!good || !in.ok || !in.AtEnd()) {
    state.seen.resize(seenBefore);
    return false;
  }
  list.insert(list.end(), state.list.end() - static_cast<ptrdiff_t>(back), state.list.end());
  state.list.swap(list);
  state.startingBalance = balance;
  state.sortMode = mode;
  return true;
}

// "untitled 0123abcd.tly" in the folder above the journals' own, a name no
// account of the user's is likely to have.
std::string UntitledAccountPath(const std::string& journalFolder) {
  size_t end = journalFolder.find_last_not_of("/\\");
  size_t slash = end == std::string::npos ? std::string::npos : journalFolder.find_last_of("/\\", end);
  unsigned char random[4];
  if (slash == std::string::npos || !RandomBytes(random, sizeof random)) return "";
  static const char kDigits[] = "0123456789abcdef";
  std::string name = "untitled ";
  for (unsigned char byte : random) name += std::string{kDigits[byte >> 4], kDigits[byte & 15]};
  return journalFolder.substr(0, slash + 1) + name + ".tly";
}

std::string MakeSalt() {
  unsigned char salt[kSaltBytes];
  if (!RandomBytes(salt, sizeof salt)) return "";
  return std::string(reinterpret_cast<char*>(salt), sizeof salt);
}

}  // namespace

// Seals records under a key drawn from an account's key and a salt of the
// journal's own, so that no nonce of the account file's meets its key twice.
class JournalCipher {
 public:
  // The salt is part of the derivation, so journals with different salts have different keys even
  // for one account. When derivation fails, ok_ stays false and Seal and Open return before
  // touching cipher_, which is then null.
  JournalCipher(const unsigned char (&fileKey)[kKeyBytes], const std::string& salt) : salt_(salt) {
    unsigned char key[kKeyBytes];
    ok_ = DeriveKey(std::string(reinterpret_cast<const char*>(fileKey), kKeyBytes), "tallory journal " + salt, 1,
                    key);
    if (ok_) cipher_ = std::make_unique<GcmKey>(key);
    WipeBytes(key, sizeof key);
  }
  // What every later record is bound to: the header as written, so that
  // no part of it can be changed without the key.
  void Bind(const std::string& header) { bound_ = header; }
  // Each call draws a new random nonce and puts it in front of the output, where Open finds it.
  // The context is not stored: Open has to be given the same one, and both add bound_ after it, so
  // a Bind between the two makes them disagree.
  bool Seal(const std::string& plain, const std::string& context, std::string& sealed) const {
    unsigned char nonce[kNonceBytes];
    std::string body;
    if (!ok_ || !RandomBytes(nonce, sizeof nonce) || !cipher_->Seal(nonce, context + bound_, plain, body))
      return false;
    sealed = std::string(reinterpret_cast<char*>(nonce), sizeof nonce) + body;
    return true;
  }
  bool Open(std::string_view sealed, const std::string& context, std::string& plain) const {
    if (!ok_ || sealed.size() < kNonceBytes + kTagBytes) return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    return cipher_->Open(nonce, context + bound_, std::string(sealed.substr(kNonceBytes)), plain);
  }
  const std::string& Salt() const { return salt_; }

 private:
  std::string salt_;
  std::string bound_;
  bool ok_ = false;
  std::unique_ptr<GcmKey> cipher_;
};

namespace {

const char kCheckContext[] = "tallory journal check";

// The header's body: which account, from which file, sealed or not. A
// sealed header's balance is only in its check.
struct Header {
  unsigned char version = kVersion;
  bool sealed = false;
  int32_t order = 0;
  JournalBase base;
  int32_t balance = 0;
  std::string accountPath;
  std::string salt;
  std::string check;
  // The body's bytes before the check, which the check is bound to, and
  // the whole body, which every record of version 2 is bound to.
  std::string beforeCheck;
  std::string body;
};

// Writes everything but the check.
std::string HeaderStart(const Header& header) {
  Writer out;
  out.bytes += kMagic;
  out.Byte(header.version);
  out.Byte(header.sealed ? 1 : 0);
  out.Fixed(static_cast<uint32_t>(header.order), 4);
  out.Byte(header.base.exists ? 1 : 0);
  out.Fixed(header.base.size, 8);
  out.Fixed(header.base.fingerprint, 8);
  out.Fixed(static_cast<uint32_t>(header.sealed ? 0 : header.balance), 4);
  out.Text(header.accountPath);
  if (header.sealed) out.bytes += header.salt;
  return out.bytes;
}

std::string WithCheck(const std::string& start, const std::string& check) {
  Writer out;
  out.bytes = start;
  out.Text(check);
  return out.bytes;
}

bool ParseHeader(const std::string& body, Header& header) {
  Reader in(body);
  if (in.Raw(4) != kMagic) return false;
  header.version = in.Byte();
  if (header.version != 1 && header.version != kVersion) return false;
  unsigned char sealed = in.Byte();
  header.sealed = sealed == 1;
  header.order = static_cast<int32_t>(in.Fixed(4));
  unsigned char exists = in.Byte();
  header.base.exists = exists == 1;
  header.base.size = in.Fixed(8);
  header.base.fingerprint = in.Fixed(8);
  header.balance = static_cast<int32_t>(in.Fixed(4));
  header.accountPath = std::string(in.Text(1024));
  if (header.sealed) {
    header.salt = std::string(in.Raw(kSaltBytes));
    header.beforeCheck = body.substr(0, in.Position());
    header.check = std::string(in.Text(kNonceBytes + 4 + kTagBytes));
  }
  header.body = body;
  bool orderKnown = header.order == 0 || (header.order >= kSortByCheckNumber && header.order <= kSortByComment);
  return in.ok && in.AtEnd() && sealed <= 1 && exists <= 1 && orderKnown && !header.accountPath.empty();
}

// One record's bytes: its length, then the body and its checksum, or the
// sealed body.
std::string Frame(const std::string& payload) {
  Writer out;
  out.Fixed(payload.size(), 4);
  return out.bytes + payload;
}

std::string Checked(uint32_t index, const std::string& body) {
  Writer out;
  out.bytes = body;
  out.Fixed(Crc32(index, body), 4);
  return out.bytes;
}

enum class Cut { kWhole, kShort, kBad };

// The next record's payload at `position`.
Cut NextPayload(const std::string& bytes, size_t& position, std::string_view& payload) {
  // `position` moves only for a whole record, so after a stop it still marks the end of the last
  // one. With 10 bytes left and a length of 20 the result is kShort, as it is at the exact end of
  // the journal; only a length above kMostRecordBytes is kBad. `position` must not be past the
  // end, or `left` wraps.
  size_t left = bytes.size() - position;
  if (left < 4) return Cut::kShort;
  Reader length(std::string_view(bytes).substr(position, 4));
  uint64_t size = length.Fixed(4);
  if (size > kMostRecordBytes) return Cut::kBad;
  if (size > left - 4) return Cut::kShort;
  payload = std::string_view(bytes).substr(position + 4, size);
  position += 4 + size;
  return Cut::kWhole;
}

bool OpenChecked(uint32_t index, std::string_view payload, std::string& body) {
  if (payload.size() < 4) return false;
  body = std::string(payload.substr(0, payload.size() - 4));
  Reader crc(payload.substr(payload.size() - 4));
  return crc.Fixed(4) == Crc32(index, body);
}

}  // namespace

void JournalState::Fill(DLL<Entry>& entries) const {
  entries.Clear();
  for (uint32_t id : list) {
    Entry entry = seen[id];
    entry.selected = 0;
    entries.InsertAfter(entries.count, entry);
  }
}

JournalBase BaseOfFile(const std::string& path) {
  JournalBase base;
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as one that does not exist. An empty file does exist, with
  // size 0 and the hash's start value as its fingerprint, so the two compare as different.
  if (!in) return base;
  base.exists = true;
  base.fingerprint = Fnv(nullptr, 0);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    size_t got = static_cast<size_t>(in.gcount());
    base.fingerprint = Fnv(buffer.data(), got, base.fingerprint);
    base.size += got;
  }
  return base;
}

// The hash covers the whole folded path, so files of one name in different folders are told apart.
// C:\Docs\Home.tly gives "home.tly." and sixteen hex digits, one for each shift from 60 down to 0.
std::string AccountFileStem(const std::string& accountPath) {
  static const char kDigits[] = "0123456789abcdef";
  std::string folded = FoldedPath(accountPath);
  uint64_t hash = Fnv(folded.data(), folded.size());
  std::string name = NameOf(folded) + ".";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 15];
  return name;
}

std::string JournalName(const std::string& accountPath, int copy) {
  std::string name = AccountFileStem(accountPath);
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + ".journal";
}

bool IsJournalName(const std::string& name) {
  const std::string ending = ".journal";
  return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

bool SameAccountPath(const std::string& a, const std::string& b) { return FoldedPath(a) == FoldedPath(b); }

JournalReading::JournalReading() = default;
JournalReading::~JournalReading() = default;
JournalReading::JournalReading(JournalReading&&) noexcept = default;
JournalReading& JournalReading::operator=(JournalReading&&) noexcept = default;

namespace {

// A header cut short is a journal that never held a change.
bool ReadHeaderRecord(const std::string& bytes, size_t& position, Header& header, bool& cutShort) {
  std::string_view payload;
  std::string body;
  Cut cut = NextPayload(bytes, position, payload);
  cutShort = cut == Cut::kShort;
  return cut == Cut::kWhole && OpenChecked(0, payload, body) && ParseHeader(body, header);
}

}  // namespace

JournalReading ReadJournalHeader(const std::string& bytes) {
  JournalReading reading;
  size_t position = 0;
  Header header;
  bool cutShort = false;
  if (!ReadHeaderRecord(bytes, position, header, cutShort)) return reading;
  // Here this says only that the header could be read; nothing has been compared with the account
  // file or its key.
  reading.status = JournalReading::kRestorable;
  reading.accountPath = header.accountPath;
  reading.fileExisted = header.base.exists;
  reading.newAccountBalance = header.balance;
  return reading;
}

JournalReading ReadJournal(const std::string& bytes, const std::string& accountPath, const JournalBase& base,
                           const DLL<Entry>& entries, int32_t startingBalance, int32_t passwordProtected,
                           const char* password, const FileKey* key,
                           const std::function<bool(const std::function<bool(const std::string&)>&, std::string&)>&
                               askPassword) {
  JournalReading reading;
  size_t position = 0;
  Header header;
  bool cutShort = false;
  if (!ReadHeaderRecord(bytes, position, header, cutShort)) {
    if (cutShort) reading.status = JournalReading::kRestorable;
    return reading;
  }
  reading.accountPath = header.accountPath;
  reading.fileExisted = header.base.exists;
  reading.newAccountBalance = header.balance;
  reading.binding = header.version >= 2 ? header.body : "";
  if (!SameAccountPath(header.accountPath, accountPath)) {
    reading.status = JournalReading::kOtherFile;
    return reading;
  }
  // Records are differences from one exact list of entries. Laid over a file with other bytes they
  // could pick the wrong ones, so any difference in size or fingerprint stops the replay here.
  if (header.base.exists != base.exists || header.base.size != base.size ||
      header.base.fingerprint != base.fingerprint) {
    reading.status = JournalReading::kFileChanged;
    return reading;
  }
  if (header.sealed) {
    if (key == nullptr || passwordProtected != 1) return reading;
    reading.cipher = std::make_unique<JournalCipher>(key->bytes, header.salt);
    const bool bound = header.version >= 2;
    std::string checked;
    // Opening the check proves the key before any record is read: a wrong one fails here and is
    // not reported as damage. From version 2 on the check holds the four bytes of the starting
    // balance, in version 1 nothing.
    if (!reading.cipher->Open(header.check, kCheckContext + (bound ? header.beforeCheck : ""), checked) ||
        checked.size() != (bound ? 4u : 0u))
      return reading;
    if (bound) header.balance = static_cast<int32_t>(Reader(checked).Fixed(4));
    reading.newAccountBalance = header.balance;
    reading.cipher->Bind(reading.binding);
  } else if (passwordProtected == 1) {
    // Anyone who can write the folder can write a plain journal: never
    // replayed onto a protected account.
    return reading;
  }
  JournalState& state = reading.state;
  if (header.base.exists) {
    // The reader puts each line before the ones above it: the file's order
    // is the one read, reversed.
    DLL<Entry> base;
    for (int32_t i = entries.count; i >= 1; --i) base.InsertAfter(base.count, entries.Get(i));
    // Each entry gets its number in the order this leaves, and the records below name entries by
    // number or by position. Order 0 keeps the file's own order.
    if (header.order != 0) SortTheEntries(nullptr, &base, header.order);
    for (int32_t i = 1; i <= base.count; ++i) {
      Entry entry = base.Get(i);
      entry.selected = 0;
      state.list.push_back(static_cast<uint32_t>(state.seen.size()));
      state.seen.push_back(entry);
    }
    state.startingBalance = startingBalance;
    state.passwordProtected = passwordProtected;
    state.password = password != nullptr ? password : "";
  } else {
    state.startingBalance = header.balance;
  }
  state.sortMode = header.order != 0 ? header.order : kSortChronological;
  reading.status = JournalReading::kRestorable;
  reading.verifiedLength = position;
  reading.records = 1;
  // The index starts at 1, after the header's 0, and must match the one the record was written
  // under. verifiedLength and records advance only once a record has been applied, so both
  // describe just the part that was replayed; Adopt cuts the file to that length.
  for (uint32_t index = 1;; ++index) {
    std::string_view payload;
    Cut cut = NextPayload(bytes, position, payload);
    // A record cut short just ends the journal: it is dropped without a mark of damage, being what
    // an interrupted write leaves behind. An impossible length is damage.
    if (cut != Cut::kWhole) {
      reading.damaged = cut == Cut::kBad;
      return reading;
    }
    std::string body;
    bool opened = reading.cipher ? reading.cipher->Open(payload, ContextOf(index), body)
                                 : OpenChecked(index, payload, body);
    if (opened && !reading.cipher && !body.empty() && static_cast<unsigned char>(body[0]) == kSealFromHere) {
      // A password given to a plain account: later records are sealed under it.
      Reader in(body);
      in.Byte();
      int64_t time = static_cast<int64_t>(in.Fixed(8));
      std::string line(in.Text(256));
      std::string salt(in.Raw(kSaltBytes));
      std::string check(in.Text(kNonceBytes + kTagBytes));
      KeyCheck keyCheck;
      FileKey typedKey;
      std::string typed;
      opened = in.ok && in.AtEnd() && ParseKeyCheckLine(line, keyCheck);
      auto isPassword = [&](const std::string& text) { return text.size() < 15 && UnlockKey(keyCheck, text, typedKey); };
      if (opened && !askPassword(isPassword, typed)) {
        reading.damaged = true;  // kept, though not replayed
        return reading;
      }
      if (opened) {
        auto cipher = std::make_unique<JournalCipher>(typedKey.bytes, salt);
        std::string nothing;
        // Open comes before Bind because Record sealed this check with the binding in the context
        // and none in the cipher; the other way round it would be added twice and the check would
        // fail. The check proves the typed key before the journal goes over to it.
        opened = cipher->Open(check, kCheckContext + reading.binding, nothing);
        cipher->Bind(reading.binding);
        if (opened) {
          reading.cipher = std::move(cipher);
          state.passwordProtected = 1;
          state.password = typed;
          ++reading.changes;
          reading.lastChange = std::max(reading.lastChange, time);
          reading.verifiedLength = position;
          reading.records = index + 1;
          continue;
        }
      }
    }
    int64_t time = 0;
    bool isChange = false;
    // A plain journal may not change whether the account is protected; only the sealing record
    // above does that. Whatever fails here ends the replay, since later records build on the state
    // this one would have left.
    if (!opened || !ApplyBody(state, body, time, isChange) ||
        (!reading.cipher && state.passwordProtected != passwordProtected)) {
      reading.damaged = true;
      return reading;
    }
    if (isChange) {
      ++reading.changes;
      // The latest time counts, not the last record's, so a clock set back does not make the
      // changes look older.
      reading.lastChange = std::max(reading.lastChange, time);
    }
    reading.verifiedLength = position;
    reading.records = index + 1;
  }
}

AccountJournal::AccountJournal() = default;

AccountJournal::~AccountJournal() {
  // Closes the file but leaves it on disk, where it can still be replayed; End is what deletes it.
  if (handle_ != -1) CurrentFileLayer().CloseFileQuietly(handle_);
}

void AccountJournal::Begin(const std::string& folder, const AccountWindow& account, int32_t order,
                           const FileKey* key) {
  // An earlier journal is closed and deleted first. No new file is made here: it is created with
  // the first record, so an account that is merely opened leaves no journal on disk.
  End();
  folder_ = folder;
  // An untitled window (a backup opened, say) has no file to start from: its
  // journal is that of a new account of a name of its own in the data
  // folder, whose first record holds every entry (sealed after its
  // password, when it has one) and which the next start opens as such.
  const bool untitled = account.filePath[0] == '\0';
  accountPath_ = untitled ? UntitledAccountPath(folder) : std::string(account.filePath);
  base_ = BaseOfFile(accountPath_);
  baseOrder_ = order;
  baseBalance_ = untitled ? 0 : account.startingBalance;
  failed_ = accountPath_.empty();
  begun_ = true;
  state_ = JournalState();
  state_.sortMode = order != 0 ? order : account.sortMode;
  fileKey_.reset();
  firstWithHash_.clear();
  nextWithHash_.clear();
  indexed_ = 0;
  // With the state left empty, the first Record finds nothing in common and writes out all the
  // window's entries as new.
  if (untitled) return;
  for (int32_t i = 1; i <= account.entries.count; ++i) {
    Entry entry = account.entries.Get(i);
    entry.selected = 0;
    state_.list.push_back(static_cast<uint32_t>(state_.seen.size()));
    state_.seen.push_back(entry);
  }
  state_.startingBalance = account.startingBalance;
  state_.passwordProtected = account.passwordProtected;
  state_.password = account.password;
  if (account.passwordProtected == 1) {
    // Without the account's key nothing is journaled: never in the clear.
    failed_ = key == nullptr;
    fileKey_ = std::make_unique<FileKey>();
    if (key != nullptr) std::memcpy(fileKey_->bytes, key->bytes, kKeyBytes);
  }
}

void AccountJournal::Adopt(const std::string& folder, const std::string& path, intptr_t handle,
                           JournalReading&& reading) {
  End();
  folder_ = folder;
  accountPath_ = reading.accountPath;
  path_ = path;
  handle_ = handle;
  begun_ = true;
  // Cuts off whatever followed the last replayed record, so that the next one joins on directly; a
  // replay would stop at a torn tail and never reach it.
  failed_ = !CurrentFileLayer().SetFileLength(handle_, reading.verifiedLength) || !CurrentFileLayer().SyncFile(handle_);
  state_ = std::move(reading.state);
  cipher_ = std::move(reading.cipher);
  binding_ = reading.binding;
  // `records` counts the header too, so it is also the next index: a header and three records, 0
  // to 3, give 4.
  nextRecord_ = reading.records;
  firstWithHash_.clear();
  nextWithHash_.clear();
  indexed_ = 0;
}

void AccountJournal::End() {
  if (handle_ != -1) {
    CurrentFileLayer().CloseFileQuietly(handle_);
    CurrentFileLayer().DeleteFileQuietly(path_);
  }
  handle_ = -1;
  path_.clear();
  cipher_.reset();
  nextRecord_ = 0;
  begun_ = false;
}

bool AccountJournal::Create() {
  FileLayer& layer = CurrentFileLayer();
  // Never another's: a name in use is passed over.
  for (int copy = 1; copy <= 64 && handle_ == -1; ++copy) {
    path_ = folder_ + JournalName(accountPath_, copy);
    handle_ = layer.OpenHeldFile(path_, true);
  }
  if (handle_ == -1) return false;
  Header header;
  header.order = baseOrder_;
  header.base = base_;
  header.balance = baseBalance_;
  header.accountPath = accountPath_;
  header.sealed = fileKey_ != nullptr;
  if (header.sealed) header.salt = MakeSalt();
  std::string body = HeaderStart(header);
  if (header.sealed) {
    cipher_ = std::make_unique<JournalCipher>(fileKey_->bytes, header.salt);
    Writer balance;
    balance.Fixed(static_cast<uint32_t>(baseBalance_), 4);
    // The balance is sealed against all the header's bytes before the check. Only then is the
    // check added and the cipher bound to the whole body, so later records depend on the check
    // too. An empty salt means that no random bytes were to be had, and the journal fails.
    if (header.salt.empty() || !cipher_->Seal(balance.bytes, kCheckContext + body, header.check)) return false;
    body = WithCheck(body, header.check);
  }
  binding_ = body;
  if (cipher_) cipher_->Bind(binding_);
  nextRecord_ = 1;
  std::string framed = Frame(Checked(0, body));
  // Not synced here: the header is made durable together with the first record, which Append
  // syncs.
  return layer.WriteToFile(handle_, framed.data(), framed.size());
}

bool AccountJournal::Append(const std::string& body) {
  if (failed_ || !begun_) return false;
  FileLayer& layer = CurrentFileLayer();
  if (handle_ == -1 && !Create()) {
    failed_ = true;
    return false;
  }
  std::string payload;
  if (cipher_) {
    if (!cipher_->Seal(body, ContextOf(nextRecord_), payload)) failed_ = true;
  } else {
    payload = Checked(nextRecord_, body);
  }
  std::string framed = Frame(payload);
  // A failure sticks. A write that stopped halfway may have left part of a record, and anything
  // appended behind it would be out of a replay's reach, so failed_ refuses later records until
  // Begin or Adopt sets it anew.
  if (failed_ || !layer.WriteToFile(handle_, framed.data(), framed.size()) || !layer.SyncFile(handle_)) {
    failed_ = true;
    return false;
  }
  ++nextRecord_;
  return true;
}

bool AccountJournal::ApplyAndAppend(const std::string& body) {
  int64_t time = 0;
  bool isChange = false;
  // The journal's own state goes the way a replay would.
  if (!ApplyBody(state_, body, time, isChange)) return false;
  // A body that ApplyBody refuses is never written. If the write fails, the state is already one
  // record ahead of the file, but failed_ then keeps it from serving as the base of another.
  return Append(body);
}

void AccountJournal::IndexSeen() {
  nextWithHash_.resize(state_.seen.size(), kNone);
  // Goes on from where it stopped, so an entry is not hashed again on the next call. With numbers
  // 0, 7 and 12 under one hash, the map holds 0, and the chain runs from 0 to 7 to 12 and ends at
  // kNone.
  for (; indexed_ < state_.seen.size(); ++indexed_) {
    uint32_t id = static_cast<uint32_t>(indexed_);
    auto found = firstWithHash_.emplace(HashOf(state_.seen[indexed_]), id);
    if (found.second) continue;
    // Kept in order of first sight, so that runs are found from their start.
    uint32_t last = found.first->second;
    while (nextWithHash_[last] != kNone) last = nextWithHash_[last];
    nextWithHash_[last] = id;
  }
}

bool AccountJournal::Find(const Entry& entry, uint32_t& id, bool& flipped) {
  IndexSeen();
  auto found = firstWithHash_.find(HashOf(entry));
  if (found == firstWithHash_.end()) return false;
  uint32_t flippedId = kNone;
  for (uint32_t candidate = found->second; candidate != kNone; candidate = nextWithHash_[candidate]) {
    if (SameEntry(state_.seen[candidate], entry)) {
      id = candidate;
      flipped = false;
      return true;
    }
    // An exact match further down the chain still wins, so the first turned one is only
    // remembered. An entry marked cleared and then turned back is thus found under its old number,
    // and `seen` does not grow.
    if (flippedId == kNone && FlippedEntry(state_.seen[candidate], entry)) flippedId = candidate;
  }
  if (flippedId == kNone) return false;
  id = flippedId;
  flipped = true;
  return true;
}

bool AccountJournal::Record(const AccountWindow& account) {
  if (!begun_ || failed_) return false;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // A password given to a plain account seals every later record.
  if (account.passwordProtected == 1 && !cipher_ && !fileKey_) {
    // The header comes first: the check is bound to it.
    if (handle_ == -1 && !Create()) {
      failed_ = true;
      return false;
    }
    FileKey key;
    std::string line = NewKeyCheckLine(account.password, key);
    std::string salt = MakeSalt();
    auto cipher = std::make_unique<JournalCipher>(key.bytes, salt);
    std::string check;
    if (line.empty() || salt.empty() || !cipher->Seal("", kCheckContext + binding_, check)) {
      failed_ = true;
      return false;
    }
    Writer out;
    out.Byte(kSealFromHere);
    out.Fixed(static_cast<uint64_t>(now), 8);
    out.Text(line);
    out.bytes += salt;
    out.Text(check);
    // Goes through Append directly, because ApplyBody knows no kSealFromHere. cipher_ is still
    // empty, so this record itself is written plain and checksummed, and a replay can read the key
    // check line before it has a key. Only after the write succeeds is the cipher put in place and
    // the state set by hand.
    if (!Append(out.bytes)) return false;
    cipher->Bind(binding_);
    cipher_ = std::move(cipher);
    state_.passwordProtected = 1;
    state_.password = account.password;
  }
  if (account.passwordProtected != state_.passwordProtected || state_.password != account.password) {
    Writer out;
    out.Byte(kPassword);
    out.Fixed(static_cast<uint64_t>(now), 8);
    out.Byte(account.passwordProtected == 1 ? 1 : 0);
    out.Text(account.password);
    // Never a password in the clear: a plain journal only ever sees none.
    if (!cipher_ && !fileKey_ && account.passwordProtected == 1) return false;
    if (!ApplyAndAppend(out.bytes)) return false;
  }

  const std::vector<uint32_t>& list = state_.list;
  const size_t before = list.size();
  const size_t after = static_cast<size_t>(account.entries.count);
  // The ends that the two lists share are counted and not written. `back` stops where `front`
  // ended: from A A to A, front is 1 and back has to be 0, or the one A left would be counted
  // twice.
  size_t front = 0;
  while (front < before && front < after &&
         SameEntry(state_.seen[list[front]], account.entries.Get(static_cast<int32_t>(front + 1))))
    ++front;
  size_t back = 0;
  while (back < before - front && back < after - front &&
         SameEntry(state_.seen[list[before - 1 - back]], account.entries.Get(static_cast<int32_t>(after - back))))
    ++back;
  if (front == before && front == after && account.startingBalance == state_.startingBalance &&
      account.sortMode == state_.sortMode)
    return true;

  Writer segments;
  uint64_t segmentCount = 0;
  Writer fresh;
  uint64_t freshCount = 0;
  // The current run: of numbers seen (turned or not), or of the old list's
  // positions, which follows entries moved as a block whatever their numbers.
  SegmentKind run = kCopy;
  uint32_t runStart = kNone, runLength = 0;
  size_t oldNext = front;  // where the last run of the old list ended
  uint32_t seenCount = static_cast<uint32_t>(state_.seen.size());
  std::vector<uint32_t> oldPosition;  // of each number in the old list, made when first needed
  // A run and fresh entries are never pending together: a run ends before an entry is added to
  // `fresh`, and `fresh` is flushed before a run begins. The segments therefore follow the order
  // of the list.
  auto endRun = [&] {
    if (runLength == 0) return;
    segments.Byte(run);
    segments.Number(runStart);
    segments.Number(runLength);
    ++segmentCount;
    if (run == kKept) oldNext = runStart + runLength;
    runLength = 0;
  };
  auto endFresh = [&] {
    if (freshCount == 0) return;
    segments.Byte(kNew);
    segments.Number(freshCount);
    segments.bytes += fresh.bytes;
    ++segmentCount;
    fresh.bytes.clear();
    freshCount = 0;
  };
  for (size_t position = front; position < after - back; ++position) {
    Entry entry = account.entries.Get(static_cast<int32_t>(position + 1));
    uint32_t next = runStart + runLength;
    bool extends = false;
    // A run is followed first, without a lookup: through the old list, or through consecutive
    // numbers in `seen`. From A B C D E to A C D B E, front and back are 1, C starts a kept run at
    // 2, D makes its length 2, and B gives a second run at 1.
    if (runLength > 0 && run == kKept) extends = next < before && SameEntry(state_.seen[list[next]], entry);
    else if (runLength > 0) extends = next < seenCount && (run == kCopyFlipped ? FlippedEntry(state_.seen[next], entry)
                                                                                : SameEntry(state_.seen[next], entry));
    if (extends) {
      ++runLength;
      continue;
    }
    endRun();
    uint32_t id = 0;
    bool flipped = false;
    if (oldNext < before && SameEntry(state_.seen[list[oldNext]], entry)) {
      endFresh();
      run = kKept;
      runStart = static_cast<uint32_t>(oldNext);
      runLength = 1;
      continue;
    }
    if (Find(entry, id, flipped)) {
      endFresh();
      if (!flipped && oldPosition.empty()) {
        oldPosition.assign(seenCount, kNone);
        for (size_t i = 0; i < before; ++i) oldPosition[list[i]] = static_cast<uint32_t>(i);
      }
      bool inOldList = !flipped && oldPosition[id] != kNone;
      // An entry still in the old list is named by its position; one found only in `seen`, such as
      // a deleted entry brought back, by its number. A turned entry is named by the number of its
      // other form.
      run = flipped ? kCopyFlipped : (inOldList ? kKept : kCopy);
      runStart = inOldList ? oldPosition[id] : id;
      runLength = 1;
      continue;
    }
    WriteEntry(fresh, entry);
    ++freshCount;
  }
  endRun();
  endFresh();

  Writer out;
  out.Byte(kChange);
  out.Fixed(static_cast<uint64_t>(now), 8);
  out.Fixed(static_cast<uint32_t>(account.startingBalance), 4);
  out.Fixed(static_cast<uint32_t>(account.sortMode), 4);
  out.Number(front);
  out.Number(back);
  out.Number(segmentCount);
  out.bytes += segments.bytes;
  return ApplyAndAppend(out.bytes);
}

bool AccountJournal::RecordSort(const AccountWindow& account) {
  if (!begun_ || failed_ || account.sortMode < kSortByCheckNumber || account.sortMode > kSortByComment) return false;
  // Thirteen bytes, 1 for the kind, 8 for the time and 4 for the mode, stand for the whole new
  // order: ApplyBody sorts its list by the mode instead of reading positions. The account's
  // entries are not compared here, so other changes to them need a Record of their own.
  Writer out;
  out.Byte(kSorted);
  out.Fixed(static_cast<uint64_t>(std::time(nullptr)), 8);
  out.Fixed(static_cast<uint32_t>(account.sortMode), 4);
  if (handle_ != -1) return ApplyAndAppend(out.bytes);
  // Nothing changed yet: the journal begins from the file in this order.
  int64_t time = 0;
  bool isChange = false;
  ApplyBody(state_, out.bytes, time, isChange);
  baseOrder_ = account.sortMode;
  return true;
}
