#include "data/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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
