/*
 * Tests the settings routines on text and on real files. FindIniValue and SetIniValue work on code
 * page 936 text and take and give UTF-8, and ReadIniValue and WriteIniValue do the same through a
 * file path. The cases pin down the parsing rules, the 9999-byte value cut, and that a write
 * changes only one line and keeps every other byte. Missing, read-only, oversized or misplaced
 * targets fail or read empty without being changed.
 */
#include "data/settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/encoding.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::Repeat;
using testing::TempFolder;
using testing::WriteBytes;

TEST(SettingsFileTest, FindsValuesLikeThePrivateProfileService) {
  // File text is code page 936, so the name goes in as those bytes and must come back as UTF-8.
  const std::string gbk_name = Utf8ToGbk("动画.gif");
  const std::string bracket_char = "\x81]";  // 乚: its second byte is "]"
  // The cases show the rules. Section and key match whatever their letter case or surrounding
  // spaces. A value is trimmed and loses one matching pair of quotes, while a lone or mismatched
  // quote stays. Everything after the first "=" is value, and the first matching key wins. Keys
  // before any header belong to section "". A "]" that is the second byte of a two-byte character
  // does not close a header.
  const struct {
    std::string text;
    std::string section, key;
    std::optional<std::string> value;
  } cases[] = {
      {"[Setting]\r\nLeft=2940\r\nTop=100\r\n", "Setting", "Top", "100"},
      {"[setting]\r\nleft=1\r\n", "SETTING", "LEFT", "1"},
      {"[Setting]\r\nLeft=1\r\n", " Setting ", " Left ", "1"},
      {"  [User]  \n \t Picture  =  a b  \n", "User", "Picture", "a b"},
      {"[User]\nPicture=" + gbk_name + "\n", "User", "Picture", "动画.gif"},
      {"[User]\rPicture=\"" + gbk_name + "\"\r", "User", "Picture", "动画.gif"},
      {"[A]\nk='x y'", "A", "k", "x y"},
      {"[A]\nk=\"x'", "A", "k", "\"x'"},
      {"[A]\nk=\"", "A", "k", "\""},
      {"[A]\nk=\"\"", "A", "k", ""},
      {"[A]\nk=a=b", "A", "k", "a=b"},
      {"[A]\nk=", "A", "k", ""},
      {"[A]\nk\n", "A", "k", std::nullopt},  // no "=": no value
      {"[A]\nk=1\nk=2\n", "A", "k", "1"},
      // Of two same-named sections only the first one counts.
      {"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n", "A", "k", "1"},
      {"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n", "A", "j", std::nullopt},
      {"[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
      {"[A]\nx=1\n", "A", "k", std::nullopt},
      {"[A]\nk=1\n", "B", "k", std::nullopt},
      {"", "A", "k", std::nullopt},
      {"k=0\n[A]\nk=1\n", "", "k", "0"},
      {"[A\nk=1\n", "A", "k", std::nullopt},  // no "]": not a header
      {"[" + bracket_char + "]\nk=5\n", "乚", "k", "5"},
      {"[x" + bracket_char + "\nk=5\n", "x乚", "k", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.value) << c.text;
  }
}

TEST(SettingsFileTest, ValueIsCutAt9999BytesWithoutSplittingACharacter) {
  // Values over 9999 stored bytes are cut there, but never inside a two-byte character. 5000 "音"
  // are 10000 bytes and read as 4999 of them (9998 bytes), while "a" plus 4999 of them is exactly
  // 9999 bytes and is kept whole.
  const struct {
    std::string value;
    std::string read;
  } cases[] = {
      {std::string(20000, 'v'), std::string(9999, 'v')},
      {std::string(9999, 'v'), std::string(9999, 'v')},
      {Repeat("音", 5000), Repeat("音", 4999)},
      {"a" + Repeat("音", 5000), "a" + Repeat("音", 4999)},
  };
  for (const auto& c : cases) {
    const std::string text = "[A]\r\nk=" + Utf8ToGbk(c.value) + "\r\n";
    EXPECT_EQ(FindIniValue(text, "A", "k"), c.read) << c.value.size();
  }
}

TEST(SettingsFileTest, SetsOneKeyAndKeepsEveryOtherLine) {
  const std::string odd = "; note \xB6\xAF\r\n";  // a comment with a GBK character
  // A key found in any letter case keeps the file's spelling of it and of its section, but its
  // line is rewritten as key=value without spaces. Other lines keep their bytes and line ends. A
  // new key goes after the section's last line, before any blank line, in the first section of
  // that name. A new section goes at the end, and lines this routine adds end in \r\n, one being
  // added where the last line had none.
  const struct {
    std::string text;
    std::string section, key, value;
    std::string result;
  } cases[] = {
      {"", "Setting", "Left", "2940", "[Setting]\r\nLeft=2940\r\n"},
      {"[S]\nk=old\nz=1\n", "S", "k", "new", "[S]\nk=new\nz=1\n"},
      {"[setting]\r\nLEFT=1\r\n", "Setting", "Left", "2", "[setting]\r\nLEFT=2\r\n"},
      {"  [S]  \r\n  k = 1 \r\n", "S", "k", "2", "  [S]  \r\nk=2\r\n"},
      {"[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n", "A", "c", "3",
       "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=1\r\n"},
      {"[A]\r\n[B]\r\n", "A", "c", "3", "[A]\r\nc=3\r\n[B]\r\n"},
      {"[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
      {"[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
      {"[A]\ra=1\rb=1\r", "A", "a", "2", "[A]\ra=2\rb=1\r"},
      {"[A]\nk=1\n[a]\nk=3\n", "a", "k", "9", "[A]\nk=9\n[a]\nk=3\n"},
      {"[A]\nk=1\n[B]\nj=2\n[a]\nk=3\n", "a", "n", "9", "[A]\nk=1\nn=9\r\n[B]\nj=2\n[a]\nk=3\n"},
      {"[A]\nk\nx=1\n", "A", "k", "v", "[A]\nk=v\nx=1\n"},
      {"[A]\r\n" + odd + "k=1\r\n" + odd, "A", "k", "2", "[A]\r\n" + odd + "k=2\r\n" + odd},
      {"x=1", "", "y", "2", "x=1\r\ny=2\r\n"},
      {"[User]\r\n", "User", "Picture", "动画.gif",
       "[User]\r\nPicture=" + Utf8ToGbk("动画.gif") + "\r\n"},
  };
  for (const auto& c : cases) {
    // Every result must also give back the value just set through FindIniValue.
    const std::string got = SetIniValue(c.text, c.section, c.key, c.value);
    EXPECT_EQ(got, c.result) << c.text;
    EXPECT_EQ(FindIniValue(got, c.section, c.key), c.value) << c.text;
  }
}

TEST(SettingsFileTest, FileRoundTripAndMissingFile) {
  TempFolder dir;
  const fs::path file = dir / kSettingsFileName;
  // A missing file reads as the empty string.
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "");
  EXPECT_FALSE(fs::exists(file));  // reading creates nothing

  ASSERT_TRUE(WriteIniValue("User", "Picture", "动画.gif", file));
  ASSERT_TRUE(WriteIniValue("Setting", "Left", "2940", file));
  // Same section and key in other letter case: the "Left" line under "[Setting]" is updated rather
  // than a new section added, as the bytes below show.
  ASSERT_TRUE(WriteIniValue("setting", "LEFT", "3000", file));
  EXPECT_EQ(ReadIniValue("USER", "picture", file), "动画.gif");
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "3000");
  // Sections appear in the order first written, values are stored as code page 936 bytes, and
  // lines end in \r\n.
  EXPECT_EQ(ReadBytes(file),
            "[User]\r\nPicture=" + Utf8ToGbk("动画.gif") + "\r\n[Setting]\r\nLeft=3000\r\n");
  EXPECT_EQ(ReadIniValue("Setting", "Top", file), "");
  EXPECT_EQ(ReadIniValue("HotKey", "Copy", file), "");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), kSettingsFileName);  // no scratch file left behind
  }
}

TEST(SettingsFileTest, TextOutsideCodePage936IsRefused) {
  testing::TempFolder dir;
  const auto file = dir / "setting.ini";
  ASSERT_TRUE(WriteIniValue("User", "Picture", "动画.gif", file));
  const std::string before = testing::ReadBytes(file);
  // A value or a key holding a character code page 936 cannot hold is refused, and the file keeps
  // its bytes.
  EXPECT_FALSE(WriteIniValue("User", "Picture", "\xF0\x9F\x98\x80.gif", file));
  EXPECT_FALSE(WriteIniValue("User", "\xEC\x9D\x8C", "1", file));
  EXPECT_EQ(testing::ReadBytes(file), before);
  EXPECT_EQ(ReadIniValue("User", "Picture", file), "动画.gif");
}

TEST(SettingsFileTest, ReadOnlyFileIsLeftAloneQuietly) {
  TempFolder dir;
  const fs::path file = dir / kSettingsFileName;
  WriteBytes(file, "[Setting]\r\nLeft=1\r\n");
  testing::MakeReadOnly(file);
  // Neither changing a line nor adding one may touch a read-only file, and no file may be left
  // beside it.
  EXPECT_FALSE(WriteIniValue("Setting", "Left", "2", file));
  EXPECT_FALSE(WriteIniValue("Setting", "Top", "2", file));
  EXPECT_EQ(ReadBytes(file), "[Setting]\r\nLeft=1\r\n");
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "1");
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
}

TEST(SettingsFileTest, UnwritableFolderFailsQuietly) {
  TempFolder dir;
  // The folder is missing, so the write fails and the read gives "" rather than an error.
  const fs::path missing = dir / "missing" / kSettingsFileName;
  EXPECT_FALSE(WriteIniValue("Setting", "Left", "2", missing));
  EXPECT_EQ(ReadIniValue("Setting", "Left", missing), "");
}

TEST(SettingsFileTest, ReadOnlyFolderIsLeftAloneQuietly) {
  TempFolder dir;
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  WriteBytes(folder / kSettingsFileName, "[Setting]\r\nLeft=1\r\n");
  testing::MakeReadOnly(folder);
  if (testing::CanCreateIn(folder)) GTEST_SKIP() << "this user may write into read-only folders";
  EXPECT_FALSE(WriteIniValue("Setting", "Left", "2", folder / kSettingsFileName));
  // In a folder that takes no new files, creating a new settings file fails too.
  EXPECT_FALSE(WriteIniValue("Setting", "Left", "2", folder / "new.ini"));
  EXPECT_EQ(ReadIniValue("Setting", "Left", folder / kSettingsFileName), "1");
}

// A settings file of 10 MB (a history some other tool appended, a file filled by mistake) is
// read like any other, and each write keeps every one of its bytes but the one value.
TEST(SettingsFileTest, TenMegabyteFileIsReadAndKeptWhole) {
  TempFolder dir;
  const fs::path file = dir / kSettingsFileName;
  const std::string head = "[Setting]\r\nLeft=1500\r\n";
  // 450000 lines of 23 bytes, over 10 MB, between the two sections being changed.
  const std::string filler = "[Log]\r\n" + testing::Repeat("Line=0123456789abcdef\r\n", 450000);
  const std::string tail = "[User]\r\nFolderID=3\r\n";
  ASSERT_GT(filler.size(), 10u * 1000 * 1000);
  WriteBytes(file, head + filler + tail);
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "1500");
  EXPECT_EQ(ReadIniValue("User", "FolderID", file), "3");
  ASSERT_TRUE(WriteIniValue("Setting", "Left", "30", file));
  ASSERT_TRUE(WriteIniValue("User", "FolderID", "4", file));
  // EXPECT_TRUE so that a failure does not print two strings of over 10 MB.
  EXPECT_TRUE(ReadBytes(file) == "[Setting]\r\nLeft=30\r\n" + filler + "[User]\r\nFolderID=4\r\n");
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
}

TEST(SettingsFileTest, FolderInPlaceOfTheFileReadsNothingAndStays) {
  TempFolder dir;
  const fs::path file = dir / kSettingsFileName;
  // A directory has taken the settings file's name: reading gives "", writing fails, and the
  // directory stays.
  fs::create_directory(file);
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "");
  EXPECT_FALSE(WriteIniValue("Setting", "Left", "2", file));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
}

}  // namespace
}  // namespace vantro
