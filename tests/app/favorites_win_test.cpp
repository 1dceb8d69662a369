// Favorites backup and restore on the real file system, with Chinese names and names with
// spaces, the questions answered through the message-box seam, and the disk checked after.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/favorites_win.h"
#include "base/message_box_win.h"
#include "data/paths.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;  // relative path (UTF-8, "/") -> content

// A missing root goes through the error_code overload and yields an empty tree instead of
// throwing, so a backup that was never made reads as {}.
Tree ReadTree(const fs::path& root) {
  Tree tree;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string name = PathToUtf8(fs::relative(entry.path(), root));
    // Separators become "/" so trees read from disk compare equal to the literal trees written
    // with "/".
    for (char& c : name) c = c == '\\' ? '/' : c;
    tree[name] = testing::ReadBytes(entry.path());
  }
  return tree;
}

void WriteTree(const fs::path& root, const Tree& tree) {
  for (const auto& [name, content] : tree) {
    // The UTF-8 name goes in as a u8string so the Chinese and spaced names land on disk as wide
    // paths instead of being read in the system code page.
    const fs::path file = root / std::u8string(name.begin(), name.end());
    fs::create_directories(file.parent_path());
    testing::WriteBytes(file, content);
  }
}

// One message box as the seam received it, kept in order so tests can check titles, texts and
// button flags.
struct Shown {
  std::string title;
  std::string text;
  UINT flags;
};

class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    favorites_ = dir_ / "用户 甲" / "Favorites";
    program_ = dir_ / "绿色 软件" / "Vantro, 2.5 & more";
    backup_ = program_ / u8"收藏夹备份" / "Favorites";
    fs::create_directories(favorites_);
    fs::create_directories(program_);
    WriteTree(favorites_, kFavorites);
    // Boxes without Yes/No are plain notices and get IDOK. Questions take queued answers in order
    // and fall back to IDNO once the queue runs out, so an unplanned question declines rather than
    // going ahead.
    SetMessageResponder([this](HWND, std::string_view text, std::string_view title, UINT flags) {
      shown_.push_back(Shown{std::string(title), std::string(text), flags});
      if ((flags & MB_YESNO) == 0) return IDOK;
      if (answers_.empty()) return IDNO;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  // The responder captures this fixture, so it is cleared before the fixture goes away.
  void TearDown() override { SetMessageResponder(nullptr); }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const Shown& s : shown_) titles.push_back(s.title);
    return titles;
  }
  bool Backup() {
    return BackupFavoritesFolder(nullptr, PathToUtf8(favorites_), PathToUtf8(program_));
  }
  bool Restore() {
    return RestoreFavoritesFolder(nullptr, PathToUtf8(favorites_), PathToUtf8(program_));
  }

  // Names with spaces, commas, an ampersand and two folder levels, so copying has to handle
  // awkward paths and recurse.
  const Tree kFavorites = {
      {"新闻 站点.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n"},
      {"工具, 常用 & 其他/链接 一.url", "one"},
      {"空格 文件夹/深 层/二.url", "two"},
  };
  testing::TempFolder dir_;
  fs::path favorites_, program_, backup_;
  std::deque<int> answers_;
  std::vector<Shown> shown_;
};

TEST_F(FavoritesTest, BackupCopiesAndMerges) {
  answers_ = {IDNO};
  // Declining the first question returns false before anything is created, not even the backup
  // folder.
  EXPECT_FALSE(Backup());
  EXPECT_EQ(Titles(), std::vector<std::string>{"备份收藏夹"});
  EXPECT_EQ(shown_[0].text, "是否确定要备份收藏夹？");
  EXPECT_EQ(shown_[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_FALSE(fs::exists(program_ / u8"收藏夹备份"));

  shown_.clear();
  answers_ = {IDYES};
  EXPECT_TRUE(Backup());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"备份收藏夹", "备份成功"}));
  EXPECT_EQ(shown_[1].text, "收藏夹已成功备份在" + PathToUtf8(program_) + "\\收藏夹备份\\");
  EXPECT_EQ(ReadTree(backup_), kFavorites);

  // A second backup asks first (否 the default: nothing changes); yes overwrites what both
  // hold and keeps what the favorites lost.
  fs::remove(favorites_ / u8"新闻 站点.url");
  testing::WriteBytes(favorites_ / u8"空格 文件夹" / u8"深 层" / u8"二.url", "2");
  shown_.clear();
  // One yes for the confirmation, then no for the overwrite question, which leaves the earlier
  // backup untouched.
  answers_ = {IDYES, IDNO};
  EXPECT_FALSE(Backup());
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].text,
            "已经有一份收藏夹备份。\n再次备份会用现在的收藏夹替换其中的同名文件，是否继续？");
  EXPECT_EQ(shown_[1].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(ReadTree(backup_), kFavorites);
  answers_ = {IDYES, IDYES};
  // Both answers yes merges: the changed file is overwritten, and 新闻 站点.url, deleted from the
  // favorites, stays in the backup.
  EXPECT_TRUE(Backup());
  Tree merged = kFavorites;
  merged["空格 文件夹/深 层/二.url"] = "2";
  EXPECT_EQ(ReadTree(backup_), merged);
}

TEST_F(FavoritesTest, RestoreWithBothAnswers) {
  answers_ = {IDYES};
  ASSERT_TRUE(Backup());
  const struct {
    int remove_answer;
    std::vector<std::string> titles;
    bool extra_stays;
  } kCases[] = {
      {IDNO, {"恢复收藏夹", "请选择", "成功恢复"}, true},
      {IDYES, {"恢复收藏夹", "请选择", "成功删除", "成功恢复"}, false},
  };
  for (const auto& c : kCases) {
    // Each pass changes one favorite and adds an extra folder, so the restore has something to
    // overwrite and something that only the removal answer decides.
    testing::WriteBytes(favorites_ / u8"新闻 站点.url", "changed since");
    fs::create_directories(favorites_ / u8"新 的");
    testing::WriteBytes(favorites_ / u8"新 的" / u8"多余.url", "extra");
    shown_.clear();
    // The confirmation, then the answer to removing existing favorites first.
    answers_ = {IDYES, c.remove_answer};
    EXPECT_TRUE(Restore());
    EXPECT_EQ(Titles(), c.titles);
    EXPECT_EQ(shown_.back().text, "收藏夹已成功恢复。");
    EXPECT_EQ(shown_[1].text, "是否删除计算机上现有的收藏夹内容？");
    // Both questions of a restore default to 否.
    EXPECT_EQ(shown_[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(shown_[1].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    Tree expected = kFavorites;
    // With no removal the extra file survives beside the restored ones; with removal its folder is
    // gone too.
    if (c.extra_stays) expected["新 的/多余.url"] = "extra";
    EXPECT_EQ(ReadTree(favorites_), expected);
    EXPECT_EQ(fs::exists(favorites_ / u8"新 的"), c.extra_stays);
  }
  // No removal script anywhere.
  EXPECT_FALSE(fs::exists("C:\\KillFav.bat"));
}

TEST_F(FavoritesTest, ProblemsAreNamedAndChangeNothing) {
  const struct {
    const char* what;
    bool make_backup;
    bool empty_backup;
    bool locked_target;  // held open by another program, sharing nothing
  } kCases[] = {
      {"no backup", false, false, false},
      {"backup without files", false, true, false},
      {"locked favorite", true, false, true},
  };
  for (const auto& c : kCases) {
    // Every case starts without a backup so the cases cannot leak into each other.
    fs::remove_all(program_ / u8"收藏夹备份");
    if (c.make_backup) {
      answers_ = {IDYES};
      ASSERT_TRUE(Backup());
      // The backup now differs from the favorites, so a partial restore would show up in the
      // comparison below.
      testing::WriteBytes(backup_ / u8"新闻 站点.url", "from backup");
    }
    // A backup folder holding only an empty subfolder has no files to restore.
    if (c.empty_backup) fs::create_directories(backup_ / "sub");
    const fs::path locked = favorites_ / u8"新闻 站点.url";
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (c.locked_target) {
      // Share mode 0 keeps other opens out, including the restore's write to this file.
      lock = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    }
    // With the file locked ReadTree could not read it, so the known content stands in as the
    // expected tree.
    const Tree before = c.locked_target ? kFavorites : ReadTree(favorites_);
    shown_.clear();
    answers_ = {IDYES, IDNO};
    EXPECT_FALSE(Restore()) << c.what;
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.back().title, "错误") << c.what;
    EXPECT_EQ(shown_.back().flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    // No failing case may claim success in any box.
    for (const Shown& s : shown_) EXPECT_EQ(s.text.find("成功"), std::string::npos) << s.text;
    if (c.locked_target) {
      EXPECT_NE(shown_.back().text.find("新闻 站点.url"), std::string::npos) << shown_.back().text;
      CloseHandle(lock);
    } else {
      EXPECT_EQ(Titles(), (std::vector<std::string>{"恢复收藏夹", "错误"})) << c.what;
      EXPECT_NE(shown_.back().text.find("收藏夹备份"), std::string::npos);
    }
    // Runs after the handle is closed, and shows a failed restore left every favorite as it was.
    EXPECT_EQ(ReadTree(favorites_), before) << c.what;
  }
  // A backup without a favorites folder says so.
  shown_.clear();
  answers_ = {IDYES};
  // A favorites folder that does not exist fails after the confirmation, with an error box.
  EXPECT_FALSE(BackupFavoritesFolder(nullptr, PathToUtf8(dir_ / "没有"), PathToUtf8(program_)));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"备份收藏夹", "错误"}));
}

}  // namespace
}  // namespace vantro
