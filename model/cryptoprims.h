// The few cryptographic primitives that protected account files need. Two
// implementations give the same results: OpenSSL natively, CNG on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kSaltBytes = 16;

bool RandomBytes(unsigned char* out, size_t length);

// PBKDF2-HMAC-SHA256 giving a 32-byte key.
bool DeriveKey(const std::string& password, const std::string& salt, uint32_t iterations,
               unsigned char key[kKeyBytes]);

// AES-256-GCM under one key, made ready once for all the lines of a file.
// The sealed text is the ciphertext followed by the 16-byte tag.
class GcmKey {
 public:
  explicit GcmKey(const unsigned char key[kKeyBytes]);
  ~GcmKey();
  GcmKey(const GcmKey&) = delete;
  GcmKey& operator=(const GcmKey&) = delete;

  bool Holds(const unsigned char key[kKeyBytes]) const;
  bool Seal(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& plain,
            std::string& sealed) const;
  // Fails, leaving `plain` empty, when the tag does not match.
  bool Open(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& sealed,
            std::string& plain) const;

 private:
  struct Handles;
  unsigned char key_[kKeyBytes];
  std::unique_ptr<Handles> handles_;
};

// Overwrites secret bytes in a way the compiler may not drop.
inline void WipeBytes(void* data, size_t length) {
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
  for (size_t i = 0; i < length; ++i) bytes[i] = 0;
}
