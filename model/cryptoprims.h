// The few cryptographic primitives that protected account files need. Two
// implementations give the same results: OpenSSL natively, CNG on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kSaltBytes = 16;

bool RandomBytes(unsigned char* out, size_t length);

// PBKDF2-HMAC-SHA256 giving a 32-byte key.
bool DeriveKey(const std::string& password, const std::string& salt, uint32_t iterations,
               unsigned char key[kKeyBytes]);

// AES-256-GCM. The sealed text is the ciphertext followed by the 16-byte tag.
bool SealAesGcm(const unsigned char key[kKeyBytes], const unsigned char nonce[kNonceBytes],
                const std::string& associated, const std::string& plain, std::string& sealed);
// Fails, leaving `plain` empty, when the tag does not match.
bool OpenAesGcm(const unsigned char key[kKeyBytes], const unsigned char nonce[kNonceBytes],
                const std::string& associated, const std::string& sealed, std::string& plain);

// Overwrites secret bytes in a way the compiler may not drop.
inline void WipeBytes(void* data, size_t length) {
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
  for (size_t i = 0; i < length; ++i) bytes[i] = 0;
}
