#include "data/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace vantro {
namespace {

TEST(NumberTextTest, TheNumberAtTheStartOfAText) {
  struct Case {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"12", 12},       {"12abc", 12},       {"  30  ", 30}, {"1 2", 12},   {"-7", -7},
      {"+3.25x", 3.25}, {".5", 0.5},         {"3.", 3},      {"1e3", 1000}, {"2E-1", 0.2},
      {"4e", 4},        {"4e+", 4},          {"4ex", 4},     {"1,5", 1},    {"abc", {}},
      {"", {}},         {"速度", {}},        {"-", {}},      {".", {}},     {"+.e5", {}},
      {"\t255\t", 255}, {"1e999", HUGE_VAL}, {"1e-999", 0},  {"0x10", 0},   {"12 abc", 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
    EXPECT_EQ(LeadingNumberOrZero(c.text), c.number.value_or(0)) << c.text;
  }
}

// A number beyond the range of a double is decided by what it comes to, not by how it is
// written: many zeros after the point make it tiny, many before it huge, whatever the exponent.
TEST(NumberTextTest, OutOfRangeByItsValue) {
  const std::string zeros(400, '0');
  struct Case {
    std::string text;
    double number;
  } cases[] = {
      {"." + std::string(323, '0') + "1", 0},
      {"-." + std::string(323, '0') + "1", -0.0},
      {"0." + zeros + "1", 0},
      {"0." + zeros + "1e-5", 0},
      {"1" + zeros, HUGE_VAL},
      {"-1" + zeros, -HUGE_VAL},
      {"1" + zeros + "e-1", HUGE_VAL},
      {"1e999", HUGE_VAL},
      {"-1e999", -HUGE_VAL},
      {"1e-999", 0},
      {"-1e-999", -0.0},
      {"0." + zeros + "1e405", 10000},  // in range once the exponent counts
      {"1" + zeros + "e-395", 1e5},
      {"4.9e-324", 4.9e-324},  // the smallest number there is, not 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size() > 40
                     ? c.text.substr(0, 20) + "..." + c.text.substr(c.text.size() - 10)
                     : c.text);
    const std::optional<double> number = LeadingNumber(c.text);
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(*number, c.number);
    EXPECT_EQ(std::signbit(*number), std::signbit(c.number));
  }
}

TEST(NumberTextTest, PlainNumberText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {12, "12"},     {-3, "-3"}, {12.5, "12.5"}, {0.00001, "0"}, {1e20, "100000000000000000000"},
      {HUGE_VAL, "0"}};
  for (const auto& c : cases) EXPECT_EQ(PlainNumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vantro
