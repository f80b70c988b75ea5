// Password protection of account files: the key-check line that follows the
// "talloryp" marker, and the sealing of every later line. The key comes from
// the password through a salted, slow derivation; each line is encrypted and
// authenticated, bound to its place in the file and to the number of lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/cryptoprims.h"

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzzing builds only: files are written with the lowest work factor the
// reader accepts, so that the fuzzer gets past the key check.
constexpr uint32_t kKeyDerivationIterations = 1;
#else
constexpr uint32_t kKeyDerivationIterations = 600000;
#endif
// Refused above this, so that a damaged file cannot stall the program.
constexpr uint32_t kMaxKeyDerivationIterations = 10000000;

struct FileKey {
  unsigned char bytes[kKeyBytes] = {};
  // Made from `bytes` when first needed and again after they change, so that
  // the lines of a file share one.
  mutable std::unique_ptr<GcmKey> cipher;
  FileKey() = default;
  FileKey(const FileKey&) = delete;
  FileKey& operator=(const FileKey&) = delete;
  ~FileKey() { WipeBytes(bytes, sizeof bytes); }
};

struct KeyCheck {
  std::string salt;
  uint32_t iterations = 0;
  std::string sealedCheck;  // nonce, then an empty text sealed under the key
};

// A fresh salt and key for writing; answers the key-check line, or "".
std::string NewKeyCheckLine(const std::string& password, FileKey& key);
bool ParseKeyCheckLine(const std::string& line, KeyCheck& check);
// Derives the key from a typed password and answers whether it is the one.
bool UnlockKey(const KeyCheck& check, const std::string& password, FileKey& key);

// Lines are numbered from 1 after the key-check line; `lineCount` is how
// many such lines the file holds.
std::string SealLine(const FileKey& key, const std::string& plain, uint32_t lineNumber, uint32_t lineCount);
bool OpenLine(const FileKey& key, const std::string& sealed, uint32_t lineNumber, uint32_t lineCount,
              std::string& plain);
