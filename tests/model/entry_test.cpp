/*
 * Checks how an entry's fields pass between typed text, stored text and what is shown. Typed
 * amounts and dates are validated and rewritten in place; stored cents are formatted with a point,
 * and digits are read into 32-bit numbers that stop at the limits. Transaction types are matched
 * to their file words, clipboard digits and register words, with one unknown type for whatever
 * does not match.
 */
#include "model/entry.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/model/testsupport.h"

// The point goes before the last two digits of the text, and leading zeros stay: 0012 gives 00.12.
// A single digit is padded to .05, while empty text and zeros alone give 0.00.
TEST(FormatAmount, ShowsCentsWithAPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"12345", "123.45"}, {"005", "0.05"},  {"05", ".05"},     {"-12345", "-123.45"}, {"-50", "-.50"},
      {"5", ".05"},        {"-5", "-.05"},   {"-7", "-.07"},    {"7", ".07"},          {"99", ".99"},
      {"100", "1.00"},     {"0", "0.00"},    {"000", "0.00"},   {"00000", "0.00"},     {"", "0.00"},
      {"0012", "00.12"},    {"001200", "0012.00"}, {"100000", "1000.00"},
  };
  for (const auto& [cents, shown] : cases) EXPECT_EQ(FormatAmount(cents), shown) << cents;
  EXPECT_EQ(FormatCents(-2500), "-25.00");
  // More cents than 32 bits hold, as a sum of many entries may reach.
  EXPECT_EQ(FormatCents(int64_t{5000000000}), "50000000.00");
}

TEST(ValidateField, AmountModesNormaliseOrReject) {
  struct Case {
    const char* typed;
    char mode;
    const char* normalised;  // nullptr: rejected
  };
  // Mode 'a' gives cents without a point, mode 'r' keeps the point and two decimals: 1,234.56
  // becomes 123456 or 1234.56. Commas go first, so 1.2,3 counts as 1.23, but 12.3, has just one
  // decimal and is refused.
  const Case cases[] = {
      {"0", 'a', "000"},           {"000", 'a', "00000"},      {"0.00", 'a', "000"},
      {"1,000", 'a', "100000"},    {"1,234.56", 'a', "123456"}, {"1,234.56", 'r', "1234.56"},
      {"12", 'r', "12.00"},        {".05", 'a', "05"},          {"0012", 'a', "001200"},
      {"100", 'a', "10000"},       {"12.5", 'a', nullptr},       {"12.", 'a', nullptr},
      {"1.234", 'a', nullptr},     {".5", 'a', nullptr},         {"12.345", 'a', nullptr},
      {"12.345", 'r', nullptr},    {"1.2.3", 'a', nullptr},      {"1.2.3", 'r', nullptr},
      {"", 'a', nullptr},          {"-5", 'a', nullptr},         {"$5", 'a', nullptr},
      {"5 ", 'r', nullptr},        {".", 'a', nullptr},          {"12..3", 'a', nullptr},
      // The point's place is judged without the commas, and some digit is needed.
      {"12.3,", 'a', nullptr},     {".,3", 'a', nullptr},        {".,,", 'a', nullptr},
      {",", 'a', nullptr},         {",", 'r', nullptr},          {",.,", 'r', nullptr},
      {"12,.34", 'a', "1234"},     {"1.2,3", 'r', "1.23"},
      // Cents must fit a signed 32-bit number.
      {"21474836.47", 'a', "2147483647"}, {"21474836.48", 'a', nullptr}, {"21474837", 'r', nullptr},
      {"21,474,836.47", 'r', "21474836.47"}, {"99999999999999999999", 'a', nullptr},
      // ... and the amount field without being cut.
      {"0000000000000000001", 'a', nullptr},
  };
  for (const Case& c : cases) {
    std::string text = c.typed;
    int accepted = ValidateField(text, c.mode);
    EXPECT_EQ(accepted, c.normalised ? 1 : 0) << c.typed << " mode " << c.mode;
    // A refused amount must leave the typed text as it was.
    EXPECT_EQ(text, c.normalised ? c.normalised : c.typed) << c.typed << " mode " << c.mode;
  }
  // Of the refused texts, those refused only for their size.
  const std::pair<const char*, bool> sizes[] = {
      {"21474836.48", true}, {"21,474,837", true},  {"99999999999999999999", true}, {"0000000000000000001", true},
      {"12.5", false},       {"-99999999999", false}, {"999999999.999", false},       {"21474836.47", false},
  };
  // Only a well-formed amount can be too large: 999999999.999 fails for its three decimals and
  // -99999999999 for its sign, so neither counts.
  for (const auto& [typed, tooLarge] : sizes) EXPECT_EQ(AmountTooLarge(typed, 'a'), tooLarge) << typed;
}

TEST(ValidateField, DateModes) {
  struct Case {
    const char* typed;
    char mode;
    const char* normalised;
  };
  // Months and days lose a leading zero, 07 becoming 7, and may not be empty; modes 'y' and 'q'
  // accept empty text.
  const Case cases[] = {
      {"0", 'm', nullptr},   {"012", 'm', nullptr},     {"07", 'm', "7"},     {"12", 'm', "12"},  {"13", 'm', nullptr},
      {"", 'm', nullptr},    {"1a", 'm', nullptr},  {"00", 'd', nullptr}, {"31", 'd', "31"},  {"32", 'd', nullptr},
      {"09", 'd', "9"},      {"", 'd', nullptr},    {"", 'y', ""},        {"98", 'y', "98"},  {"1998", 'y', "1998"},
      {"19x8", 'y', nullptr}, {"123456", 'q', "123456"}, {"", 'q', ""},
      // Three characters never fit a stored month or day.
      {"010", 'm', nullptr}, {"031", 'd', nullptr}, {"007", 'd', nullptr},
  };
  for (const Case& c : cases) {
    std::string text = c.typed;
    int accepted = ValidateField(text, c.mode);
    EXPECT_EQ(accepted, c.normalised ? 1 : 0) << c.typed << " mode " << c.mode;
    // Unlike for amounts, the text left after a refusal is not checked here.
    if (c.normalised) {
      EXPECT_EQ(text, c.normalised) << c.typed;
    }
  }
}

TEST(ReadNumber, ReadsLeadingDecimalAndSaturatesOutOfRange) {
  struct Case {
    const char* text;
    int32_t value;
    bool within;  // not held at a limit
  };
  // Blanks and a sign may come first, and reading stops at the first character that is not a
  // digit; no digits give 0. The flag tells a true 2147483647 from 2147483648, which reads as the
  // same value.
  const Case cases[] = {
      {"123", 123, true},         {"  -45x", -45, true},      {"+7", 7, true},
      {"none", 0, true},          {"", 0, true},              {"-", 0, true},
      {"\t\n 9 9", 9, true},      {"2147483647", INT32_MAX, true},   {"002147483647", INT32_MAX, true},
      {"2147483648", INT32_MAX, false},  {"-2147483648", INT32_MIN, true},  {"-2147483649", INT32_MIN, false},
      {"21474836470", INT32_MAX, false}, {"99999999999999999999999999999", INT32_MAX, false},
      {"-99999999999999999999999999", INT32_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ReadsWithinLimits(c.text), c.within) << c.text;
  }
}

TEST(TransactionTypes, WordsAndKinds) {
  // The loop relies on the known codes being consecutive from kCheck to kDebitCard; each must
  // survive the trip through its file word and its clipboard digit.
  for (int32_t code = kCheck; code <= kDebitCard; ++code) {
    const TypeWords& words = WordsOfType(code);
    EXPECT_EQ(words.code, code);
    EXPECT_EQ(TypeOfFileWord(words.fileWord), code);
    EXPECT_EQ(TypeOfClipboardDigit(words.clipboardDigit), code);
    // Unequal answers mean that each known type is either a debit or a credit, never both or
    // neither.
    EXPECT_NE(IsDebit(code), IsCredit(code)) << code;
  }
  EXPECT_TRUE(IsDebit(kDebitCard));
  EXPECT_TRUE(IsCredit(kOtherIncrease));
  EXPECT_FALSE(IsDebit(kUnknownType) || IsCredit(kUnknownType));
  EXPECT_EQ(TypeOfFileWord("Unknown"), kUnknownType);
  // File words match by exact case, so "check" is unknown although "Check" is a type.
  EXPECT_EQ(TypeOfFileWord("check"), kUnknownType);
  EXPECT_EQ(TypeOfClipboardDigit('9'), kUnknownType);
  EXPECT_EQ(TypeOfClipboardDigit('x'), kUnknownType);
  EXPECT_STREQ(WordsOfType(123).fileWord, "Unknown");
  EXPECT_STREQ(WordsOfType(kOtherIncrease).registerWord, "OtherIncrease");
}

TEST(TransactionTypes, RegisterDescriptionAndDate) {
  Entry check = MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "1234");
  // A check shows its number in brackets and ends with a space; the debit card shows its name
  // alone. Dates keep the last two digits of the year, so 2005 gives 05.
  EXPECT_EQ(RegisterDescription(check), "Check (101) ");
  EXPECT_EQ(DisplayDate(check), "3/7/98");
  Entry card = MakeEntry(0, kDebitCard, "none", "12", "31", "2005", "", "1");
  EXPECT_EQ(RegisterDescription(card), "Debit Card");
  EXPECT_EQ(DisplayDate(card), "12/31/05");
}
