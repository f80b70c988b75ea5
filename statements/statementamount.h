// Amounts as banks write them: signs in front, behind, in parentheses or as
// DR/CR; thousands separators; a decimal point or comma that the file as a
// whole decides where one amount alone does not.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class AmountReading { kRead, kMalformed, kTooLarge, kBelowCent, kEitherWay };

// Which mark separates the cents. `kLastMark`: the last point or comma,
// whatever follows it (OFX); `kUndecided`: a lone mark before three digits
// cannot be read.
enum class DecimalMark { kUndecided, kPoint, kComma, kLastMark };

// A signed amount into cents: a sign, a minus after it, parentheses or a
// trailing DR/CR; digits in groups of three between thousands separators
// (comma, point, space, no-break space, apostrophe); the decimal mark; a
// currency sign. Digits beyond the cents must be zeros; whole cents must fit
// 32 bits.
AmountReading ReadStatementCents(std::string_view text, int64_t& cents, DecimalMark mark = DecimalMark::kPoint);

// The decimal mark the file's amounts show: those that tell it (a mark with
// one, two or more than three digits after it, or both marks) must agree.
DecimalMark DecimalMarkOf(const std::vector<std::string_view>& amounts);

std::string AmountMessage(AmountReading reading, std::string_view text);
