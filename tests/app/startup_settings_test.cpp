/*
 * Feeds ReadStartupSettings a lookup built from a flat map keyed "Section.Key", then checks how
 * each setting is parsed, defaulted and range-checked, how operations map to captions and setting
 * words, and how twips convert to and from pixels. Most cases start from the complete kGood file
 * and change a single key, so a failure points at that key alone. The last test writes a pixel
 * place with PixelsToTwips and TwipsText, reads it back through the same reader, and requires the
 * very same pixel at every listed DPI.
 */
#include "app/startup_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantro {
namespace {

using Ini = std::map<std::string, std::string>;

// Adapts the map to the reader's callback by joining section and key with a dot; a missing key
// comes back as an empty string, so to the reader an absent key and an empty value look the same.
StartupSettings Read(const Ini& ini) {
  return ReadStartupSettings([&](std::string_view section, std::string_view key) {
    const auto it = ini.find(std::string(section) + "." + std::string(key));
    return it == ini.end() ? std::string() : it->second;
  });
}

// A complete, valid file. Each case below overrides one entry of a copy, so every other field
// stays valid; the non-ASCII picture name checks that text values pass through unchanged.
const Ini kGood = {
    {"Setting.Left", "2940"},        {"Setting.Top", "1500"},
    {"Setting.AlwaysOnTop", "1"},    {"Setting.WindowAlphaView", "1"},
    {"Setting.FormTouming", "192"},  {"Setting.ScrollSpeed", "30"},
    {"User.Picture", "动画.gif"},    {"User.ViewFreeSpaceDrive", "default"},
    {"User.Operation", "Move"},      {"User.FolderID", "2"},
    {"Skin.SkinFile", "Vantro.pfm"}, {"Skin.SkinPicture", "default"},
};

TEST(StartupSettingsTest, WellFormedFile) {
  const StartupSettings s = Read(kGood);
  EXPECT_EQ(s.left_twips, 2940);
  EXPECT_EQ(s.top_twips, 1500);
  EXPECT_TRUE(s.always_on_top);
  EXPECT_TRUE(s.window_alpha_view);
  EXPECT_EQ(s.alpha, 192);
  EXPECT_EQ(s.scroll_speed_ms, 30);
  EXPECT_EQ(s.picture, "动画.gif");
  EXPECT_EQ(s.skin_file, "Vantro.pfm");
  EXPECT_EQ(s.skin_picture, "default");
  EXPECT_EQ(s.view_free_space_drive, "default");
  EXPECT_EQ(s.operation, Operation::kMove);
  EXPECT_EQ(s.folder_id, 2);
}

// With nothing to read, the optional fields stay unset, AlwaysOnTop is on, WindowAlphaView is off,
// the scroll speed is 30 ms, the operation is kNone and the folder is 0.
TEST(StartupSettingsTest, EmptyFileGivesBuiltInDefaults) {
  const StartupSettings s = Read({});
  EXPECT_FALSE(s.left_twips.has_value());
  EXPECT_FALSE(s.top_twips.has_value());
  EXPECT_TRUE(s.always_on_top);
  EXPECT_FALSE(s.window_alpha_view);
  EXPECT_FALSE(s.alpha.has_value());
  EXPECT_EQ(s.scroll_speed_ms, 30);
  EXPECT_EQ(s.operation, Operation::kNone);
  EXPECT_EQ(s.folder_id, 0);
}

// Unreadable values keep the built-in default, which is why "yes" leaves AlwaysOnTop on (default
// true) while "maybe" leaves WindowAlphaView off (default false). Numbers may carry fractions or
// trailing junk ("12abc" gives 12). Left floors (-12.1 gives -13), while Top rounds half to even
// (1500.5 gives 1500, 1501.5 gives 1502) and must fit in 16 bits. Alpha must be 1 to 255 after
// truncation, so "0.5" is refused. FolderID refuses -3 and 40000. Lower-case "copy" is not one of
// the operation words.
TEST(StartupSettingsTest, EachKeyFallsBackOnItsOwn) {
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const StartupSettings&)> check;
  } cases[] = {
      {"Setting.Left", "12.9", [](auto& s) { return s.left_twips == 12; }},
      {"Setting.Left", "-12.1", [](auto& s) { return s.left_twips == -13; }},
      {"Setting.Left", "left", [](auto& s) { return !s.left_twips; }},
      {"Setting.Top", "1500.5", [](auto& s) { return s.top_twips == 1500; }},
      {"Setting.Top", "1501.5", [](auto& s) { return s.top_twips == 1502; }},
      {"Setting.Top", "32768", [](auto& s) { return !s.top_twips; }},
      {"Setting.Top", "-32768", [](auto& s) { return s.top_twips == -32768; }},
      {"Setting.AlwaysOnTop", "0", [](auto& s) { return !s.always_on_top; }},
      {"Setting.AlwaysOnTop", "False", [](auto& s) { return !s.always_on_top; }},
      {"Setting.AlwaysOnTop", "-1", [](auto& s) { return s.always_on_top; }},
      {"Setting.AlwaysOnTop", "yes", [](auto& s) { return s.always_on_top; }},
      {"Setting.WindowAlphaView", "TRUE", [](auto& s) { return s.window_alpha_view; }},
      {"Setting.WindowAlphaView", "maybe", [](auto& s) { return !s.window_alpha_view; }},
      {"Setting.FormTouming", "300", [](auto& s) { return !s.alpha; }},
      {"Setting.FormTouming", "-1", [](auto& s) { return !s.alpha; }},
      {"Setting.FormTouming", "0", [](auto& s) { return !s.alpha; }},
      {"Setting.FormTouming", "0.5", [](auto& s) { return !s.alpha; }},
      {"Setting.FormTouming", "1", [](auto& s) { return s.alpha == 1; }},
      {"Setting.FormTouming", "255.9", [](auto& s) { return s.alpha == 255; }},
      {"Setting.FormTouming", "half", [](auto& s) { return !s.alpha; }},
      {"Setting.FormTouming", "200abc", [](auto& s) { return s.alpha == 200; }},
      {"Setting.ScrollSpeed", "70000", [](auto& s) { return s.scroll_speed_ms == 30; }},
      {"Setting.ScrollSpeed", "fast", [](auto& s) { return s.scroll_speed_ms == 30; }},
      {"Setting.ScrollSpeed", "55.7", [](auto& s) { return s.scroll_speed_ms == 55; }},
      {"Setting.ScrollSpeed", "0", [](auto& s) { return s.scroll_speed_ms == 0; }},
      {"Setting.ScrollSpeed", "12abc", [](auto& s) { return s.scroll_speed_ms == 12; }},
      {"Setting.ScrollSpeed", " 4e1 ", [](auto& s) { return s.scroll_speed_ms == 40; }},
      {"Setting.ScrollSpeed", "", [](auto& s) { return s.scroll_speed_ms == 30; }},
      {"User.FolderID", "-3", [](auto& s) { return s.folder_id == 0; }},
      {"User.FolderID", "3.7", [](auto& s) { return s.folder_id == 3; }},
      {"User.FolderID", "40000", [](auto& s) { return s.folder_id == 0; }},
      {"User.FolderID", "two", [](auto& s) { return s.folder_id == 0; }},
      {"User.Operation", "copy", [](auto& s) { return s.operation == Operation::kNone; }},
      {"User.Operation", "enCopy", [](auto& s) { return s.operation == Operation::kCopy; }},
      {"User.Operation", "enMove", [](auto& s) { return s.operation == Operation::kMove; }},
      {"User.Operation", "Del", [](auto& s) { return s.operation == Operation::kDelete; }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so no override leaks into the next case.
    Ini ini = kGood;
    ini[c.key] = c.value;
    EXPECT_TRUE(c.check(Read(ini))) << c.key << "=" << c.value;
  }
}

// kGood holds FormTouming=192, yet with translucency off the alpha stays unset.
TEST(StartupSettingsTest, OpacityIsOnlyReadWhileTranslucent) {
  Ini ini = kGood;
  ini["Setting.WindowAlphaView"] = "0";
  EXPECT_FALSE(Read(ini).alpha.has_value());
}

// Every operation survives both round trips. kNone's setting word is empty, so its round trip
// depends on an empty value reading back as kNone.
TEST(StartupSettingsTest, OperationWordsAndCaptions) {
  for (Operation op : {Operation::kCopy, Operation::kMove, Operation::kDelete, Operation::kNone}) {
    EXPECT_EQ(OperationFromCaption(OperationCaption(op)), op);
    EXPECT_EQ(OperationFromSetting(OperationSettingWord(op)), op);
  }
  EXPECT_EQ(OperationCaption(Operation::kNone), "操作");
  EXPECT_EQ(OperationSettingWord(Operation::kNone), "");
}

// One twip is 1/1440 inch. 2940 twips at 96 DPI give 2940 * 96 / 1440 = 196 px, and one pixel at
// 120 DPI is 1440 / 120 = 12 twips. TwipsText writes a long fraction in the short form
// "13090.9091" and never writes "-0".
TEST(StartupSettingsTest, TwipsAndPixels) {
  EXPECT_EQ(TwipsToPixels(2940, 96), 196);
  EXPECT_EQ(TwipsToPixels(1500, 144), 150);
  EXPECT_EQ(TwipsToPixels(-150, 96), -10);
  EXPECT_DOUBLE_EQ(PixelsToTwips(196, 96), 2940);
  EXPECT_EQ(TwipsText(2250), "2250");
  EXPECT_EQ(TwipsText(-15), "-15");
  EXPECT_EQ(TwipsText(PixelsToTwips(1, 120)), "12");
  EXPECT_EQ(TwipsText(13090.90909), "13090.9091");
  EXPECT_EQ(TwipsText(-0.00001), "0");
}

// Exit stores the window's place in twips at the desktop's DPI; the next start reads it back
// (Left floored, Top rounded to 16 bits) and must land on the very same pixel, at every scale.
TEST(StartupSettingsTest, StoredPlaceComesBackToTheSamePixel) {
  // At 168 DPI one pixel is 8.571 twips. Left floors that to 8, which is 0.93 px, so this check
  // needs TwipsToPixels to bring 8 back to 1.
  for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
    for (int px : {0, 1, 7, 333, 1309, 1920, 2159, 3839, -1, -1366}) {
      const std::string left = TwipsText(PixelsToTwips(px, dpi));
      // C++ % keeps the sign: -1366 stays -1366 and 3839 becomes 1839, which keeps Top inside 16
      // bits while still testing negative places.
      const std::string top = TwipsText(PixelsToTwips(px % 2000, dpi));
      // The stored text must never use exponent form, even for large or fractional twips.
      EXPECT_EQ(left.find_first_of("eE"), std::string::npos) << left;
      Ini ini = kGood;
      ini["Setting.Left"] = left;
      ini["Setting.Top"] = top;
      const StartupSettings s = Read(ini);
      ASSERT_TRUE(s.left_twips && s.top_twips) << dpi << " " << left << " " << top;
      EXPECT_EQ(TwipsToPixels(*s.left_twips, dpi), px) << dpi << " " << left;
      EXPECT_EQ(TwipsToPixels(*s.top_twips, dpi), px % 2000) << dpi << " " << top;
    }
  }
}

}  // namespace
}  // namespace vantro
