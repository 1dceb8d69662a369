#include "data/text_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "data/encoding.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

using testing::Hex;
using testing::Repeat;

TEST(TextFieldsTest, StripStarsRemovesEveryStar) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"**a*b**", "ab"}, {"***", ""},         {"", ""},
      {"A*B", "AB"},     {"音*乐**", "音乐"}, {"D:\\x\\", "D:\\x\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripStars(c.in), c.out) << c.in;
}

TEST(TextFieldsTest, PadStarsFillsToWidthInCharacters) {
  const struct {
    std::string in;
    int width;
    std::string out;
  } cases[] = {
      {"abc", 5, "abc**"},   {"abcde", 5, "abcde"}, {"abcdef", 3, "abcdef"},
      {"音乐", 4, "音乐**"}, {"", 3, "***"},        {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PadStars(c.in, c.width), c.out) << c.in << "/" << c.width;
}

TEST(TextFieldsTest, TrimAtNullCutsAtFirstNul) {
  using namespace std::string_literals;
  EXPECT_EQ(TrimAtNull("abc"), "abc");
  EXPECT_EQ(TrimAtNull("\0abc"s), "");
  EXPECT_EQ(TrimAtNull("音乐\0x\0y"s), "音乐");
  EXPECT_EQ(TrimAtNull(""), "");
}

TEST(TextFieldsTest, EncodeFieldGivesExactBytes) {
  const std::string cjk20 = Repeat("音", 20);
  const struct {
    std::string text;
    size_t width;
    std::string bytes;
  } cases[] = {
      {"音乐", 40, Hex("D2 F4 C0 D6") + std::string(36, '*')},
      {".txt", 8, Hex("2E 74 78 74 2A 2A 2A 2A")},
      {"其他", 8, Hex("C6 E4 CB FB 2A 2A 2A 2A")},
      {"", 8, "********"},
      {std::string(40, 'n'), 40, std::string(40, 'n')},
      {std::string(39, 'n'), 40, std::string(39, 'n') + "*"},
      {cjk20, 40, Utf8ToGbk(cjk20)},
      {std::string(100, 'p'), 100, std::string(100, 'p')},
      {std::string(99, 'p'), 100, std::string(99, 'p') + "*"},
      {"音乐" + std::string(96, 'p'), 100, Hex("D2 F4 C0 D6") + std::string(96, 'p')},
      // Too long in bytes: cut at the width; a character across the end is dropped whole.
      {std::string(45, 'n'), 40, std::string(40, 'n')},
      {"a" + cjk20, 40, "a" + Utf8ToGbk(Repeat("音", 19)) + "*"},
      {"音乐" + std::string(97, 'p'), 100, Hex("D2 F4 C0 D6") + std::string(96, 'p')},
      {std::string(7, 'x') + "音", 8, "xxxxxxx*"},
      // No code page 936 form.
      {"\xF0\x9F\x98\x80", 4, "?***"},
  };
  for (const auto& c : cases) {
    const std::string got = EncodeField(c.text, c.width);
    EXPECT_EQ(got.size(), c.width) << c.text;
    EXPECT_EQ(got, c.bytes) << c.text;
  }
}

TEST(TextFieldsTest, DecodeFieldRoundTripsAndKeepsStars) {
  for (const std::string text : {"音乐", "D:\\Music\\", "Ctrl+Alt,65", "其他", ""}) {
    const std::string field = EncodeField(text, 40);
    EXPECT_EQ(DecodeField(field), text + std::string(40 - Utf8ToGbk(text).size(), '*'));
    EXPECT_EQ(StripStars(DecodeField(field)), text);
    EXPECT_EQ(DecodeField(field, StarFill::kStrip), text);
  }
  // Stars inside the text go with the fill when stripping, and stay when keeping.
  EXPECT_EQ(DecodeField(EncodeField("A*音", 8)), "A*音****");
  EXPECT_EQ(DecodeField(EncodeField("A*音", 8), StarFill::kStrip), "A音");
}

// Fields filled with NULs instead of "*" (an interrupted write on a USB stick, another tool) end
// at their first NUL, whatever follows it.
TEST(TextFieldsTest, DecodeFieldEndsAtTheFirstNul) {
  struct Case {
    std::string bytes;
    std::string keep, strip;
  } cases[] = {
      {std::string("Default") + std::string(101, '\0'), "Default", "Default"},
      {std::string(100, '\0'), "", ""},
      {std::string("D:\\M\\") + std::string(3, '\0') + "X***", "D:\\M\\", "D:\\M\\"},
      {Hex("D2 F4 C0 D6") + std::string("**") + std::string(2, '\0') + "**", "音乐**", "音乐"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeField(c.bytes), c.keep);
    EXPECT_EQ(DecodeField(c.bytes, StarFill::kStrip), c.strip);
  }
}

TEST(TextFieldsTest, DecodeFieldTurnsBadBytesIntoReplacementCharacters) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  EXPECT_EQ(DecodeField(Hex("D2 F4 C0")), "音" + kReplacement);  // cut double-byte character
  EXPECT_EQ(DecodeField(Hex("FF 41")), kReplacement + "A");
  // Every two-byte sequence decodes to one or two characters, never more, never a crash.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string out = DecodeField(testing::Bytes({a, b}));
      const size_t chars = CountChars(out);
      if (a == 0) {
        ASSERT_EQ(chars, 0u) << a << "," << b;  // a field ends at its first NUL
      } else {
        ASSERT_TRUE(chars == 1 || chars == 2) << a << "," << b;
      }
    }
  }
}

}  // namespace
}  // namespace vantro
