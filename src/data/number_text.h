// The number at the start of a text, as the settings pages and start-up read a typed value:
// blanks are skipped, then an optional sign, digits, a decimal point with more digits and an
// exponent, as far as they go; whatever follows is not looked at. "12abc" is 12, " -1.5e2x" is
// -150, "abc" and "" hold no number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// The number at the start of the text; nothing when the text does not start with one.
std::optional<double> LeadingNumber(std::string_view text);

// The same, with a text that starts with no number counting as 0.
double LeadingNumberOrZero(std::string_view text);

// Plain decimal text of a number, as it is written back: "12", "-3", "12.5" (at most four
// decimals, never an exponent).
std::string PlainNumberText(double value);

}  // namespace vantro
