#include "data/number_text.h"

#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>

namespace vantro {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
  // Blanks are ignored wherever they stand inside the number ("1 2" is 12), as when it is typed.
  std::string clean;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean += '-';
    ++i;
    skip();
  }
  size_t digits = 0;
  auto take_digits = [&] {
    for (skip(); i < text.size() && IsDigit(text[i]); skip()) {
      clean += text[i++];
      ++digits;
    }
  };
  take_digits();
  if (i < text.size() && text[i] == '.') {
    clean += '.';
    ++i;
    take_digits();
  }
  if (digits == 0) return std::nullopt;
  // An exponent counts only with at least one digit after its letter (and sign).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      if (text[j] == '-') exponent += '-';
      ++j;
    }
    bool any = false;
    for (; j < text.size() && (IsDigit(text[j]) || IsBlank(text[j])); ++j) {
      if (IsDigit(text[j])) {
        exponent += text[j];
        any = true;
      }
    }
    if (any) clean += exponent;
  }
  // The clean text holds nothing but a sign, digits, one "." and an exponent, which strtod reads
  // the same in the "C" locale the program runs in.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(clean.c_str(), &end);
  if (errno == ERANGE) {
    // The result tells which way the number left the range, whatever the text looks like
    // ("." and 400 zeros and "1" has no exponent, "1" and 400 zeros and "e-1" has a negative
    // one): too large for any setting, or too small to be anything but 0.
    const bool negative = clean.front() == '-';
    if (std::isinf(value) || std::fabs(value) >= 1) return negative ? -HUGE_VAL : HUGE_VAL;
    if (value == 0) return negative ? -0.0 : 0.0;
  }
  if (end != clean.c_str() + clean.size()) return std::nullopt;
  return value;
}

double LeadingNumberOrZero(std::string_view text) {
  return LeadingNumber(text).value_or(0);
}

std::string PlainNumberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace vantro
