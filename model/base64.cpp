/*
 * Converts between bytes and base64 text, three bytes to four characters, by way of a 24-bit
 * group.
 */
#include "model/base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Without the cast, a byte from 0x80 up could be negative as a char and set bits outside its
    // place in the group.
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

bool DecodeBase64(const std::string& text, std::string& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    // "QQ==" has padding 2 and yields one byte, 0x41. A "=" in any other place is not counted and
    // fails in ValueOf.
    int padding = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
    if (padding > 0 && !last) return false;
    unsigned group = 0;
    for (int k = 0; k < 4 - padding; ++k) {
      int value = ValueOf(text[i + k]);
      // On a failure `bytes` keeps the groups decoded so far, so callers must go by the result.
      if (value < 0) return false;
      group |= static_cast<unsigned>(value) << (18 - 6 * k);
    }
    bytes += static_cast<char>((group >> 16) & 255);
    if (padding < 2) bytes += static_cast<char>((group >> 8) & 255);
    if (padding < 1) bytes += static_cast<char>(group & 255);
  }
  return true;
}
