/*
 * Tests for converting text between UTF-8, GBK (code page 936) and UTF-16, for what the converters
 * substitute when a character cannot be carried over, for the check whether a text fits code page
 * 936, and for counting characters and folding ASCII case. Each test calls the conversion
 * functions directly with fixed inputs and shares no state with the others.
 */
#include "data/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vantro {
namespace {

// Each pair is checked in both directions, so the two spellings must map exactly onto each other;
// ASCII passes through unchanged and empty stays empty.
TEST(EncodingTest, GbkRoundTripOfChineseAndAscii) {
  struct Case {
    const char* utf8;
    std::string gbk;
  } cases[] = {
      {"音乐", "\xD2\xF4\xC0\xD6"},
      {"其他", "\xC6\xE4\xCB\xFB"},
      {"D:\\Music\\", "D:\\Music\\"},
      {"报告.doc", "\xB1\xA8\xB8\xE6.doc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
  }
}

// One '?' stands for each unconvertible character, not for each of its bytes: the four-byte
// sequence between 'a' and 'b' gives a single '?'.
TEST(EncodingTest, CharactersOutsideGbkBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");                   // an emoji
  EXPECT_EQ(Utf8ToGbk("\xFF"), "?");  // not UTF-8 at all
}

// A literal "?" counts as fitting, so FitsGbk cannot simply be looking for '?' in what Utf8ToGbk
// returns.
TEST(EncodingTest, KnowsWhatCodePage936CanHold) {
  struct Case {
    const char* text;
    bool fits;
  } cases[] = {
      {"", true},
      {"D:\\音乐\\", true},
      {"Ctrl+Alt,65", true},
      {"€…“”", true},                // in code page 936, though outside GB2312's first planes
      {"a\xF0\x9F\x98\x80", false},  // an emoji
      {"\xEC\x9D\x8C\xEC\x95\x85", false},  // Korean
      {"\xFF", false},                      // not UTF-8
      {"?", true},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsGbk(c.text), c.fits) << c.text;
}

// Decoding never fails: each bad lead byte becomes one U+FFFD, three bytes in UTF-8, and the byte
// after it is kept. The embedded NUL survives, so the text is taken by its length rather than up
// to a terminator.
TEST(EncodingTest, InvalidGbkDecodesToReplacementCharacters) {
  const std::string repl = "\xEF\xBF\xBD";
  EXPECT_EQ(GbkToUtf8("\xD2"), repl);  // lead byte at the end
  EXPECT_EQ(GbkToUtf8("\xD2"
                      " x"),
            repl + " x");                         // lead byte before a byte no pair takes
  EXPECT_EQ(GbkToUtf8("\xFF\xFF"), repl + repl);  // 0xFF is no lead byte
  EXPECT_EQ(GbkToUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
}

// Utf16Length has to agree with the number of UTF-16 units, so a character beyond the first plane
// counts as two; a lone surrogate decodes to U+FFFD.
TEST(EncodingTest, Utf16RoundTripIncludingSurrogates) {
  const char* texts[] = {"abc", "自动分类", "\xF0\x9F\x98\x80", "かな"};
  for (const char* t : texts) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(t)), t);
    EXPECT_EQ(Utf16Length(t), Utf8ToUtf16(t).size()) << t;
  }
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

// CountChars counts characters, not bytes: two Chinese characters and two letters give 4.
// AsciiLower leaves non-ASCII bytes as they are.
TEST(EncodingTest, CountsCharactersAndFoldsAsciiCase) {
  EXPECT_EQ(CountChars("音乐ab"), 4u);
  EXPECT_EQ(AsciiLower("D:\\Other\\音乐"), "d:\\other\\音乐");
  EXPECT_TRUE(EqualsIgnoreAsciiCase(".MP3", ".mp3"));
  EXPECT_FALSE(EqualsIgnoreAsciiCase(".mp3", ".mp4"));
}

}  // namespace
}  // namespace vantro
