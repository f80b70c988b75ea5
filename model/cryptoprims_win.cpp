/*
 * Random bytes, password key derivation and AES-GCM over the Windows CNG library. A GcmKey opens
 * an AES provider, switches it to GCM and makes one key object, which Seal and Open share. Each of
 * them describes its nonce, associated text and tag to CNG and then makes a single call that does
 * both the cipher and the tag. If any step of the setup fails, the key stays null and both methods
 * answer false.
 */
#include <windows.h>
#include <bcrypt.h>

#include <cstring>

#include "model/cryptoprims.h"

namespace {

// An NTSTATUS is signed: success and informational codes are zero or above, warnings and errors
// negative.
bool Ok(NTSTATUS status) { return status >= 0; }

// An algorithm provider and, for AES, a key; both closed on scope exit.
class Provider {
 public:
  Provider(const wchar_t* algorithm, ULONG flags) {
    if (!Ok(BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags))) handle_ = nullptr;
  }
  ~Provider() {
    if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

PUCHAR Bytes(const std::string& text) { return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data())); }

// The result holds pointers, not copies, so nonce, associated text and tag must outlive the CNG
// call. Encryption writes through `tag`; decryption reads the expected tag from it.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO ModeInfo(const unsigned char* nonce, const std::string& associated,
                                               unsigned char* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  // Clears the structure and sets its size and version, so it must precede the fields below.
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = const_cast<PUCHAR>(nonce);
  info.cbNonce = static_cast<ULONG>(kNonceBytes);
  info.pbAuthData = Bytes(associated);
  info.cbAuthData = static_cast<ULONG>(associated.size());
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(kTagBytes);
  return info;
}

}  // namespace

bool RandomBytes(unsigned char* out, size_t length) {
  return Ok(BCryptGenRandom(nullptr, out, static_cast<ULONG>(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool DeriveKey(const std::string& password, const std::string& salt, uint32_t iterations,
               unsigned char key[kKeyBytes]) {
  // PBKDF2 runs on HMAC, so the SHA-256 provider must be opened with the HMAC flag.
  Provider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (hmac.get() == nullptr) return false;
  return Ok(BCryptDeriveKeyPBKDF2(hmac.get(), Bytes(password), static_cast<ULONG>(password.size()), Bytes(salt),
                                  static_cast<ULONG>(salt.size()), iterations, key, static_cast<ULONG>(kKeyBytes),
                                  0));
}

// The AES provider and the key object, opened once for every line sealed or
// opened under the key.
struct GcmKey::Handles {
  Provider aes{BCRYPT_AES_ALGORITHM, 0};
  BCRYPT_KEY_HANDLE key = nullptr;
  // This body runs before the members are destroyed, so the key goes before its provider closes.
  ~Handles() {
    if (key != nullptr) BCryptDestroyKey(key);
  }
};

GcmKey::GcmKey(const unsigned char key[kKeyBytes]) : handles_(new Handles()) {
  std::memcpy(key_, key, kKeyBytes);
  BCRYPT_ALG_HANDLE aes = handles_->aes.get();
  if (aes == nullptr) return;
  wchar_t mode[] = BCRYPT_CHAIN_MODE_GCM;
  // The mode must be set before the key is made, since the key takes it from the provider.
  if (!Ok(BCryptSetProperty(aes, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(mode), sizeof mode, 0))) return;
  // With no buffer given, CNG allocates the key object itself and BCryptDestroyKey frees it.
  if (!Ok(BCryptGenerateSymmetricKey(aes, &handles_->key, nullptr, 0, key_, static_cast<ULONG>(kKeyBytes), 0)))
    handles_->key = nullptr;
}

GcmKey::~GcmKey() { WipeBytes(key_, sizeof key_); }

bool GcmKey::Holds(const unsigned char key[kKeyBytes]) const { return std::memcmp(key_, key, kKeyBytes) == 0; }

bool GcmKey::Seal(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& plain,
                  std::string& sealed) const {
  if (handles_->key == nullptr) return false;
  std::string out(plain.size() + kTagBytes, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(&out[0]);
  // CNG writes the tag straight behind the ciphertext: for a 5-byte text, at offset 5 of `out`.
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(nonce, associated, outBytes + plain.size());
  ULONG written = 0;
  if (!Ok(BCryptEncrypt(handles_->key, Bytes(plain), static_cast<ULONG>(plain.size()), &info, nullptr, 0, outBytes,
                        static_cast<ULONG>(plain.size()), &written, 0)))
    return false;
  sealed = out;
  return true;
}

bool GcmKey::Open(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& sealed,
                  std::string& plain) const {
  plain.clear();
  // An empty text seals to exactly kTagBytes, so that length is accepted and leaves a textLength
  // of 0.
  if (handles_->key == nullptr || sealed.size() < kTagBytes) return false;
  size_t textLength = sealed.size() - kTagBytes;
  std::string tag = sealed.substr(textLength);
  std::string out(textLength, '\0');
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info =
      ModeInfo(nonce, associated, reinterpret_cast<unsigned char*>(&tag[0]));
  ULONG written = 0;
  // Decrypting an empty text needs a valid output pointer all the same.
  unsigned char none = 0;
  PUCHAR outBytes = textLength > 0 ? reinterpret_cast<PUCHAR>(&out[0]) : &none;
  // The tag is checked within this call; a mismatch gives a failing status, and whatever reached
  // `out` is wiped unseen by the caller.
  if (!Ok(BCryptDecrypt(handles_->key, textLength > 0 ? Bytes(sealed) : &none, static_cast<ULONG>(textLength), &info,
                        nullptr, 0, outBytes, static_cast<ULONG>(textLength), &written, 0))) {
    WipeBytes(&out[0], out.size());
    return false;
  }
  plain = out;
  WipeBytes(&out[0], out.size());
  return true;
}
