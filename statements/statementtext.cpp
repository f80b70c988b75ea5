#include "statements/statementtext.h"

#include <algorithm>
#include <cstdint>

#include "statements/statement.h"

namespace {

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | codePoint >> 6);
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | codePoint >> 12);
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

enum class Utf16 { kNone, kLittleEndian, kBigEndian };

// By its mark, else by its zero bytes: text of 8 bits has none, while the
// letters of UTF-16 text have one in every high half.
Utf16 Utf16Order(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Utf16::kLittleEndian;
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Utf16::kBigEndian;
  size_t pairs = std::min<size_t>(bytes.size(), 4096) / 2, evenZeros = 0, oddZeros = 0;
  for (size_t i = 0; i < pairs; ++i) {
    evenZeros += bytes[2 * i] == '\0' ? 1 : 0;
    oddZeros += bytes[2 * i + 1] == '\0' ? 1 : 0;
  }
  if (pairs < 2) return Utf16::kNone;
  if (oddZeros * 2 > pairs && evenZeros * 8 < pairs) return Utf16::kLittleEndian;
  if (evenZeros * 2 > pairs && oddZeros * 8 < pairs) return Utf16::kBigEndian;
  return Utf16::kNone;
}

// A lone surrogate, or an odd last byte, becomes U+FFFD.
std::string Utf16AsUtf8(std::string_view bytes, Utf16 order) {
  auto unit = [&](size_t i) -> uint32_t {
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    return order == Utf16::kLittleEndian ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1);
  };
  std::string out = "\xEF\xBB\xBF";
  size_t i = 0;
  if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    uint32_t codePoint = unit(i);
    if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
        unit(i + 2) < 0xE000) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (codePoint >= 0xD800 && codePoint < 0xE000) {
      codePoint = 0xFFFD;
    }
    AppendUtf8(out, codePoint);
  }
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

// Four letters beyond ASCII in a row, or a word of three or more that are
// half its bytes or more (an East Asian word's second bytes may be ASCII):
// no word of Windows-1252 text.
bool UnknownEncoding(std::string_view bytes) {
  if (LooksLikeUtf8(bytes)) return false;
  int run = 0, high = 0, length = 0;
  for (char c : bytes) {
    bool beyond = static_cast<unsigned char>(c) >= 0x80;
    bool between = !beyond && std::string_view(" \t\r\n,;\"").find(c) != std::string_view::npos;
    run = beyond ? run + 1 : 0;
    high = between ? 0 : high + (beyond ? 1 : 0);
    length = between ? 0 : length + 1;
    if (run >= 4 || (high >= 3 && 2 * high >= length)) return true;
  }
  return false;
}

}  // namespace

std::string StatementText(std::string_view bytes, bool& encodingUnknown) {
  Utf16 order = Utf16Order(bytes);
  std::string decoded;
  if (order != Utf16::kNone) {
    decoded = Utf16AsUtf8(bytes, order);
    bytes = decoded;
  }
  encodingUnknown = UnknownEncoding(bytes);
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      text += encodingUnknown && static_cast<unsigned char>(bytes[i]) >= 0x80 ? '?' : bytes[i];
    } else if (i + 1 == bytes.size() || bytes[i + 1] != '\n') {
      text += '\n';
    }
  }
  return text;
}
