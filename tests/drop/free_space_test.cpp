// The free-space label: the text of a number of free bytes, the label's caption and the drive.
#include "drop/free_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vantro {
namespace {

TEST(FreeSpaceTest, TextOfFreeBytes) {
  const struct {
    uint64_t bytes;
    const char* text;
  } kCases[] = {
      {13254788096ULL, "12.34GB"},  // 12.3443... cut, not rounded
      {1610612736ULL, "1.5GB"},
      {1073741824ULL, "1GB"},  // exactly 2^30
      {1073741823ULL, "1023MB"},
      {104857600ULL, "100MB"},
      {104857599ULL, "99.99MB"},  // 99.99999904... cut
      {1048576ULL, "1MB"},
      {1048575ULL, "1023.9990234375KB"},
      {1024ULL, "1KB"},
      {0ULL, "0KB"},
      // More cuts that rounding would get wrong, and the far ends.
      {2147483647ULL, "1.99GB"},
      {157286399ULL, "149MB"},
      {1572863ULL, "1.49MB"},
      {512ULL, "0.5KB"},
      {1ULL, "0.0009765625KB"},
      {18446744073709551615ULL, "17179869184GB"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FreeSpaceText(c.bytes), c.text) << c.bytes;
  }
}

// Found by fuzzing: the cut comes after the trailing zeros are dropped, so it may leave some.
TEST(FreeSpaceTest, CutKeepsZerosBeforeTheCut) {
  EXPECT_EQ(FreeSpaceText(1074412579ULL), "1.00GB");  // 1.000624...
  EXPECT_EQ(FreeSpaceText(1052000ULL), "1.00MB");     // 1.003265...
}

TEST(FreeSpaceTest, LabelAndDrive) {
  const struct {
    const char* setting;
    const char* program_folder;
    uint64_t bytes;
    const char* label;        // start-up
    const char* click_drive;  // what a click opens
  } kCases[] = {
      {"default", "e:\\tools", 13254788096ULL, "E:12.34GB", "e:\\"},
      {"d:\\", "e:\\tools", 1024ULL, "D:1KB", "d:\\"},
      {"Default", "e:\\tools", 1024ULL, "E:1KB", "Default"},
      {"DEFAULT", "C:\\程序\\Vantro", 0ULL, "C:0KB", "DEFAULT"},
      {"", "e:\\tools", 0ULL, "0KB", ""},
      {"x", "e:\\", 0ULL, "X0KB", "x"},
  };
  for (const auto& c : kCases) {
    const std::string shown = FreeSpaceDrive(c.setting, c.program_folder, false);
    EXPECT_EQ(FreeSpaceLabelText(shown, c.bytes), c.label) << c.setting;
    EXPECT_EQ(FreeSpaceDrive(c.setting, c.program_folder, true), c.click_drive) << c.setting;
  }
}

}  // namespace
}  // namespace vantro
