// Our settings file reader and writer against the system's private-profile service.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/encoding.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// Reads through the system's wide-character private-profile call, with a 10000-character buffer
// and an empty default, so a missing key gives "" as ReadIniValue does. The returned count trims
// the buffer before Narrow.
std::string SystemRead(const std::string& section, const std::string& key, const fs::path& file) {
  std::wstring buffer(10000, L'\0');
  const DWORD n = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), L"",
                                           buffer.data(), 10000, file.c_str());
  buffer.resize(n);
  return Narrow(buffer);
}

// Writes through the system's wide-character call, which returns nonzero on success.
bool SystemWrite(const std::string& section, const std::string& key, const std::string& value,
                 const fs::path& file) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                    Widen(value).c_str(), file.c_str()) != 0;
}

struct Entry {
  std::string section, key, value;
};

// Writes the program uses, in order; later entries overwrite earlier ones through other cases.
const std::vector<Entry> kWrites = {
    {"Setting", "Left", "2940"},     {"Setting", "Top", "1200"},
    {"User", "Picture", "动画.gif"}, {"User", "Operation", "Copy"},
    {"setting", "LEFT", "3000"},     {"HOTKEY", "copy", "Ctrl+Alt,65"},
    {"User", "operation", "Move"},   {"User", "ViewFreeSpaceDrive", "D:\\"},
    {"HotKey", "AutoSort", "36"},    {"User", "FolderName", "音乐·流行 ①"},
};

// Keys to compare afterwards, in other letter cases and including some that are missing.
const std::vector<Entry> kReads = {
    {"SETTING", "left", ""},
    {"Setting", "Top", ""},
    {"user", "PICTURE", ""},
    {"User", "Operation", ""},
    {"HotKey", "Copy", ""},
    {"hotkey", "autosort", ""},
    {"User", "viewfreespacedrive", ""},
    {"User", "FolderName", ""},
    {"Skin", "SkinFile", ""},
    {"Setting", "MenuTouming", ""},
};

class SettingsFileWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files hold code page 936 bytes, so every comparison assumes the system reads them in
    // that code page; on any other system the test stops here.
    ASSERT_EQ(GetACP(), 936u) << "the system's ANSI code page must be 936 (zh_CN locale)";
  }
  // Every key in kReads, present or missing, must read the same through ReadIniValue and the
  // system.
  void ExpectBothReadersAgree(const fs::path& file) {
    for (const Entry& e : kReads) {
      EXPECT_EQ(ReadIniValue(e.section, e.key, file), SystemRead(e.section, e.key, file))
          << e.section << "/" << e.key;
    }
  }
  vantro::testing::TempFolder dir_;
};

TEST_F(SettingsFileWinTest, SystemReadsWhatWeWrite) {
  const fs::path file = dir_ / "setting.ini";
  for (const Entry& e : kWrites) ASSERT_TRUE(WriteIniValue(e.section, e.key, e.value, file));
  // "3000" comes from the later {"setting", "LEFT"} write, so the line was matched regardless of
  // letter case.
  EXPECT_EQ(SystemRead("Setting", "Left", file), "3000");
  EXPECT_EQ(SystemRead("USER", "picture", file), "动画.gif");
  // "Move" from the lower-case "operation" write replaced the earlier "Copy".
  EXPECT_EQ(SystemRead("user", "OPERATION", file), "Move");
  EXPECT_EQ(SystemRead("User", "FolderName", file), "音乐·流行 ①");
  ExpectBothReadersAgree(file);
}

TEST_F(SettingsFileWinTest, WeReadWhatSystemWrites) {
  const fs::path file = dir_ / "setting.ini";
  for (const Entry& e : kWrites) ASSERT_TRUE(SystemWrite(e.section, e.key, e.value, file));
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "3000");
  EXPECT_EQ(ReadIniValue("USER", "picture", file), "动画.gif");
  EXPECT_EQ(ReadIniValue("User", "FolderName", file), "音乐·流行 ①");
  ExpectBothReadersAgree(file);
}

TEST_F(SettingsFileWinTest, TakingTurnsKeepsOneLinePerKey) {
  const fs::path file = dir_ / "setting.ini";
  // Even steps write with WriteIniValue and odd steps with the system, and both readers are
  // compared after each step.
  for (size_t i = 0; i < kWrites.size(); ++i) {
    const Entry& e = kWrites[i];
    ASSERT_TRUE(i % 2 ? SystemWrite(e.section, e.key, e.value, file)
                      : WriteIniValue(e.section, e.key, e.value, file));
    ExpectBothReadersAgree(file);
  }
  // One "Left" line only, whoever wrote it last.
  const std::string text = vantro::testing::ReadBytes(file);
  size_t lefts = 0;
  // Only Left is ever given 3000, so counting "=3000" counts Left lines. at moves one past each
  // hit so the next find looks further on.
  for (size_t at = 0; (at = text.find("=3000", at)) != std::string::npos; ++at) ++lefts;
  EXPECT_EQ(lefts, 1u);
}

TEST_F(SettingsFileWinTest, MissingFileReadsEmptyOnBothSides) {
  const fs::path file = dir_ / "none.ini";
  // Neither reader creates the missing file.
  ExpectBothReadersAgree(file);
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsFileWinTest, HandWrittenFilesReadTheSame) {
  // Hand-written texts cover a repeated section, spaces and quotes around values, a key with no
  // "=", bare \r line ends with no last newline, a repeated key, an unclosed quote and an empty
  // quoted value.
  const std::vector<std::string> texts = {
      "[Setting]\r\nLeft=1\r\n[User]\r\nPicture=a\r\n[setting]\r\nLeft=2\r\nTop=3\r\n",
      "  [Setting]  \n  Left  =  \"2940\"  \n Top = '7' \nScrollSpeed\n",
      "[Setting]\rLeft=1\rTop=2",
      "[HotKey]\r\nCopy=Ctrl+Alt,65\r\nCopy=Ctrl,66\r\n[User]\r\nOperation=\"Del",
      "[User]\r\nPicture=" + Utf8ToGbk("动画.gif") + "\r\n[Skin]\r\nSkinFile=\"\"\r\n",
  };
  const fs::path file = dir_ / "setting.ini";
  for (const std::string& text : texts) {
    vantro::testing::WriteBytes(file, text);
    for (const Entry& e : kReads) {
      EXPECT_EQ(ReadIniValue(e.section, e.key, file), SystemRead(e.section, e.key, file))
          << text << " -> " << e.section << "/" << e.key;
    }
    // ScrollSpeed and Top are not in kReads but appear in these texts, so they are compared as
    // well.
    for (const char* key : {"ScrollSpeed", "Top"}) {
      EXPECT_EQ(ReadIniValue("Setting", key, file), SystemRead("Setting", key, file)) << text;
    }
  }
}

TEST_F(SettingsFileWinTest, LongValueIsCutLikeTheAnsiService) {
  const fs::path file = dir_ / "setting.ini";
  for (const std::string& value :
       {std::string(20000, 'v'), "a" + vantro::testing::Repeat("音", 6000),
        vantro::testing::Repeat("音", 6000)}) {
    // Each value is stored whole, then read back through the ANSI call into a 10000-byte buffer.
    // ReadIniValue must give the same text once that buffer is converted from code page 936.
    ASSERT_TRUE(WriteIniValue("User", "Picture", value, file));
    std::string buffer(10000, '\0');
    GetPrivateProfileStringA("User", "Picture", "", buffer.data(), 10000, file.string().c_str());
    buffer.resize(buffer.find('\0'));  // the system may leave a NUL where it cut a character
    const std::string ours = ReadIniValue("User", "Picture", file);
    // EXPECT_TRUE so that a failure prints sizes rather than both long strings.
    EXPECT_TRUE(ours == GbkToUtf8(buffer))
        << value.size() << ": " << ours.size() << " bytes vs " << GbkToUtf8(buffer).size();
  }
}

}  // namespace
}  // namespace vantro
