/*
 * Turns a password into a file key and seals text under it, each text becoming one base64 word.
 * Writing begins with NewKeyCheckLine, which fills the key that SealLine then uses; reading goes
 * through ParseKeyCheckLine and UnlockKey before OpenLine. Both directions meet in SealWithNonce
 * and OpenWithNonce, where a context string ties a sealed text to its role or place.
 */
#include "model/protectedlines.h"

#include <vector>

#include "model/base64.h"
#include "model/keycache.h"

namespace {

const char kSchemeWord[] = "pbkdf2-sha256";
const char kKeyCheckContext[] = "tallory key check";

std::string LineContext(uint32_t lineNumber, uint32_t lineCount) {
  return "tallory line " + std::to_string(lineNumber) + " of " + std::to_string(lineCount);
}

const GcmKey& CipherOf(const FileKey& key) {
  // The cipher is made again when it no longer matches the bytes, since NewKeyCheckLine and
  // UnlockKey write key.bytes directly and leave the old cipher in place.
  if (!key.cipher || !key.cipher->Holds(key.bytes)) key.cipher = std::make_unique<GcmKey>(key.bytes);
  return *key.cipher;
}

// nonce + sealed text, base64: one printable word.
std::string SealWithNonce(const FileKey& key, const std::string& plain, const std::string& context) {
  unsigned char nonce[kNonceBytes];
  std::string sealed;
  if (!RandomBytes(nonce, sizeof nonce) || !CipherOf(key).Seal(nonce, context, plain, sealed)) return "";
  return EncodeBase64(std::string(reinterpret_cast<char*>(nonce), sizeof nonce) + sealed);
}

bool OpenWithNonce(const FileKey& key, const std::string& word, const std::string& context, std::string& plain) {
  std::string bytes;
  if (!DecodeBase64(word, bytes) || bytes.size() < kNonceBytes + kTagBytes) return false;
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data());
  return CipherOf(key).Open(nonce, context, bytes.substr(kNonceBytes), plain);
}

std::vector<std::string> SplitColons(const std::string& line) {
  std::vector<std::string> parts(1);
  for (char c : line) {
    if (c == ':') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string NewKeyCheckLine(const std::string& password, FileKey& key) {
  unsigned char salt[kSaltBytes];
  if (!RandomBytes(salt, sizeof salt)) return "";
  std::string saltText(reinterpret_cast<char*>(salt), sizeof salt);
  if (!DeriveKeyOnce(password, saltText, kKeyDerivationIterations, key.bytes)) return "";
  std::string check = SealWithNonce(key, "", kKeyCheckContext);
  if (check.empty()) return "";
  return std::string(kSchemeWord) + ":" + std::to_string(kKeyDerivationIterations) + ":" + EncodeBase64(saltText) +
         ":" + check;
}

bool ParseKeyCheckLine(const std::string& line, KeyCheck& check) {
  std::vector<std::string> parts = SplitColons(line);
  if (parts.size() != 4 || parts[0] != kSchemeWord) return false;
  const std::string& count = parts[1];
  // At most nine digits pass, so 999999999 is the largest value stoul sees: it can't throw, and
  // the cast to 32 bits loses nothing.
  if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) return false;
  check.iterations = static_cast<uint32_t>(std::stoul(count));
  if (check.iterations == 0 || check.iterations > kMaxKeyDerivationIterations) return false;
  if (!DecodeBase64(parts[2], check.salt) || check.salt.empty()) return false;
  check.sealedCheck = parts[3];
  return true;
}

bool UnlockKey(const KeyCheck& check, const std::string& password, FileKey& key) {
  if (!DeriveKeyOnce(password, check.salt, check.iterations, key.bytes)) return false;
  std::string nothing;
  // The sealed text is empty, so only its tag is tested. A wrong password derives another key and
  // fails here, with key.bytes already overwritten.
  return OpenWithNonce(key, check.sealedCheck, kKeyCheckContext, nothing);
}

std::string SealLine(const FileKey& key, const std::string& plain, uint32_t lineNumber, uint32_t lineCount) {
  return SealWithNonce(key, plain, LineContext(lineNumber, lineCount));
}

bool OpenLine(const FileKey& key, const std::string& sealed, uint32_t lineNumber, uint32_t lineCount,
              std::string& plain) {
  return OpenWithNonce(key, sealed, LineContext(lineNumber, lineCount), plain);
}
