/*
 * Checks that Base64 encoding and decoding undo each other, with no, one or two padding signs, and
 * that malformed text is refused.
 */
#include "model/base64.h"

#include <gtest/gtest.h>

TEST(Base64, RoundTripsAndRefusesMalformedText) {
  const std::pair<std::string, std::string> known[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff", 2), "AP8="}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    std::string decoded;
    EXPECT_TRUE(DecodeBase64(text, decoded));
    EXPECT_EQ(decoded, bytes);
  }
  std::string ignored;
  // Wrong lengths, padding out of place, blanks and line breaks are all refused.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v=A==", "Zm 9", "Zm9\n"}) EXPECT_FALSE(DecodeBase64(bad, ignored)) << bad;
}
