/*
 * Random bytes, password key derivation and AES-256-GCM over OpenSSL. A GcmKey loads its key into
 * two contexts once; Seal and Open then reuse them with the nonce given to each call. Sealed text
 * is the ciphertext followed by its tag, without the nonce, so Open must be given the same nonce
 * and associated text again. Both methods change a context despite being const, so threads must
 * not use one GcmKey at the same time.
 */
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

#include "model/cryptoprims.h"

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

bool RandomBytes(unsigned char* out, size_t length) { return RAND_bytes(out, static_cast<int>(length)) == 1; }

bool DeriveKey(const std::string& password, const std::string& salt, uint32_t iterations,
               unsigned char key[kKeyBytes]) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                           static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(kKeyBytes), key) == 1;
}

// A sealing and an opening context, each given the key once; every line
// then sets only its nonce.
struct GcmKey::Handles {
  CipherContext sealer{EVP_CIPHER_CTX_new()};
  CipherContext opener{EVP_CIPHER_CTX_new()};
};

GcmKey::GcmKey(const unsigned char key[kKeyBytes]) : handles_(new Handles()) {
  std::memcpy(key_, key, kKeyBytes);
  // A context that fails to take the key is dropped, so Seal and Open need to test only for null.
  if (handles_->sealer && EVP_EncryptInit_ex(handles_->sealer.get(), EVP_aes_256_gcm(), nullptr, key_, nullptr) != 1)
    handles_->sealer.reset();
  if (handles_->opener && EVP_DecryptInit_ex(handles_->opener.get(), EVP_aes_256_gcm(), nullptr, key_, nullptr) != 1)
    handles_->opener.reset();
}

GcmKey::~GcmKey() { WipeBytes(key_, sizeof key_); }

bool GcmKey::Holds(const unsigned char key[kKeyBytes]) const { return std::memcmp(key_, key, kKeyBytes) == 0; }

bool GcmKey::Seal(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& plain,
                  std::string& sealed) const {
  EVP_CIPHER_CTX* context = handles_->sealer.get();
  if (context == nullptr) return false;
  std::string out(plain.size() + kTagBytes, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(&out[0]);
  int length = 0;
  // The null cipher and key keep those already loaded. A nonce must not be used for two texts
  // under one key, or GCM loses its protection.
  if (EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, nonce) != 1) return false;
  // A null output marks these bytes as authenticated but not encrypted; they must go in before the
  // text.
  if (EVP_EncryptUpdate(context, nullptr, &length, Bytes(associated), static_cast<int>(associated.size())) != 1)
    return false;
  if (EVP_EncryptUpdate(context, outBytes, &length, Bytes(plain), static_cast<int>(plain.size())) != 1) return false;
  int finalLength = 0;
  if (EVP_EncryptFinal_ex(context, outBytes + length, &finalLength) != 1) return false;
  // The tag exists only after the final step. GCM adds no padding, so a 5-byte text puts it at
  // offset 5.
  if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), outBytes + plain.size()) != 1)
    return false;
  sealed = out;
  return true;
}

bool GcmKey::Open(const unsigned char nonce[kNonceBytes], const std::string& associated, const std::string& sealed,
                  std::string& plain) const {
  // `plain` must not be the same string as `sealed`, which this would empty.
  plain.clear();
  EVP_CIPHER_CTX* context = handles_->opener.get();
  if (context == nullptr || sealed.size() < kTagBytes) return false;
  size_t textLength = sealed.size() - kTagBytes;
  std::string out(textLength, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(&out[0]);
  std::string tag = sealed.substr(textLength);
  int length = 0;
  if (EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, nonce) != 1) return false;
  if (EVP_DecryptUpdate(context, nullptr, &length, Bytes(associated), static_cast<int>(associated.size())) != 1)
    return false;
  // What this writes is unverified until EVP_DecryptFinal_ex has compared the tag, so it stays in
  // `out` till then.
  if (EVP_DecryptUpdate(context, outBytes, &length, Bytes(sealed), static_cast<int>(textLength)) != 1) return false;
  if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), &tag[0]) != 1) return false;
  int finalLength = 0;
  if (EVP_DecryptFinal_ex(context, outBytes + length, &finalLength) != 1) {
    WipeBytes(&out[0], out.size());
    return false;
  }
  plain = out;
  WipeBytes(&out[0], out.size());
  return true;
}
