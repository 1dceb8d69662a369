// The two menus as data: what a fill adds, what each index does, the translucency setting and
// the line structure of the About message.
#include "app/menus.h"
#include "app/about.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "resource_ids.h"

namespace vantro {
namespace {

// Records what a fill does to a menu, keeping the items as a real menu keeps them.
class RecordingMenu : public MenuBuilder {
 public:
  // Clear empties the record, so a second fill shows as a replacement and not as lines appended.
  void Clear() override { lines.clear(); }
  void Prepare(int count) override { prepared = count; }
  void AddItem(const MenuEntry& item) override { lines.push_back(std::string(item.caption)); }
  void AddSeparator() override { lines.push_back("-"); }
  void SetTranslucency(int value) override { translucency = value; }

  std::vector<std::string> lines;
  int prepared = -1;
  int translucency = -1;
};

TEST(MenusTest, EveryFillStartsFromNothing) {
  const std::vector<std::string> kMain = {"Vantro",     "Vantro 2.5", "-",           "备份收藏夹",
                                          "恢复收藏夹", "-",          "设置中心",    "-",
                                          "退出本软件", "-",          "撤销上次操作"};
  const std::vector<std::string> kOperation = {"复制", "移动", "删除", "加密复制", "加密移动"};
  RecordingMenu menu;
  // Two rounds, alternating menus, show that each fill clears what the other left.
  for (int fill = 0; fill < 2; ++fill) {
    FillMenu(menu, MainMenuEntries(), 7);
    EXPECT_EQ(menu.lines, kMain);
    // Prepare gets the count without separators: the main menu's 11 lines less 4 separators is 7,
    // and the operation menu's 5 items have none. Translucency is the third argument, which also
    // happens to be 7.
    EXPECT_EQ(menu.prepared, 7);
    EXPECT_EQ(menu.translucency, 7);
    FillMenu(menu, OperationMenuEntries(), 0);
    EXPECT_EQ(menu.lines, kOperation);
    EXPECT_EQ(menu.prepared, 5);
    EXPECT_EQ(menu.translucency, 0);
  }
}

TEST(MenusTest, PicturesAndColours) {
  using K = MenuPicture::Kind;
  const struct {
    MenuEntry entry;
    K kind;
    int id;
    uint32_t color;
  } kCases[] = {
      {MainMenuEntries()[0], K::kIcon, IDI_SMILE, kMenuRed},
      {MainMenuEntries()[1], K::kIcon, IDI_FLAG, kMenuBlack},
      {MainMenuEntries()[3], K::kIcon, IDI_WEB, kMenuBlack},
      {MainMenuEntries()[4], K::kIcon, IDI_FOLDER, kMenuBlack},
      {MainMenuEntries()[6], K::kIcon, IDI_SETTINGS, kMenuBlack},
      {MainMenuEntries()[8], K::kIcon, IDI_EXIT, kMenuBlack},
      {MainMenuEntries()[10], K::kIcon, IDI_UNDO, kMenuBlack},
      {OperationMenuEntries()[0], K::kMaskedBitmap, IDB_IM3, kMenuBlack},  // copy: Im3
      {OperationMenuEntries()[1], K::kMaskedBitmap, IDB_IM2, kMenuBlack},
      {OperationMenuEntries()[2], K::kMaskedBitmap, IDB_IM1, kMenuRed},  // delete: Im1, red
      {OperationMenuEntries()[3], K::kIcon, IDI_LOCK, kMenuBlack},
      {OperationMenuEntries()[4], K::kIcon, IDI_LOCK, kMenuBlack},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.entry.picture.kind, c.kind) << c.entry.caption;
    EXPECT_EQ(c.entry.picture.resource_id, c.id) << c.entry.caption;
    EXPECT_EQ(c.entry.color, c.color) << c.entry.caption;
    // Every masked bitmap carries the same transparent colour key.
    if (c.kind == K::kMaskedBitmap) {
      EXPECT_EQ(c.entry.picture.transparent, 0x00FF00FFu);
    }
  }
}

// Indexes count items from 1 and skip separators: main 1 to 7 run from About through Undo,
// operation 1 to 5 from copy through encrypted move. Zero, negatives and anything past the last
// item give kNone.
TEST(MenusTest, IndexesSkipSeparators) {
  const struct {
    int index;
    Command main;
    Command operation;
  } kCases[] = {
      {INT_MIN, Command::kNone, Command::kNone},
      {-1, Command::kNone, Command::kNone},
      {0, Command::kNone, Command::kNone},
      {1, Command::kAbout, Command::kCopy},
      {2, Command::kThanks, Command::kMove},
      {3, Command::kBackupFavorites, Command::kDelete},
      {4, Command::kRestoreFavorites, Command::kEncryptedCopy},
      {5, Command::kSettings, Command::kEncryptedMove},
      {6, Command::kExit, Command::kNone},
      {7, Command::kUndo, Command::kNone},
      {kUndoMenuIndex, Command::kUndo, Command::kNone},
      {8, Command::kNone, Command::kNone},
      {9, Command::kNone, Command::kNone},
      {INT_MAX, Command::kNone, Command::kNone},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MainMenuCommandAt(c.index), c.main) << c.index;
    EXPECT_EQ(OperationMenuCommandAt(c.index), c.operation) << c.index;
  }
}

// Surrounding spaces are allowed and a fraction rounds down, so 200.9 gives 200 and -0.5 gives -1.
// Trailing letters or an exponent make the whole text 0, and values beyond int clamp to INT_MAX or
// INT_MIN.
TEST(MenusTest, TranslucencySetting) {
  const struct {
    const char* text;
    int value;
  } kCases[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 0},
      {"0", 0},
      {"200", 200},
      {" 200 ", 200},
      {"200.9", 200},
      {"-0.5", -1},
      {"-3", -3},
      {"+7", 7},
      {"1e3", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MenuTranslucency(c.text), c.value) << c.text;
  }
}

TEST(MenusTest, AboutLineStructure) {
  std::vector<std::string> lines;
  const std::string text = AboutText();
  size_t start = 0;
  // Splits on each newline. The piece after the last newline is pushed after the loop, so a text
  // ending in a newline yields a final empty line, which index 13 checks.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  // Index 0 is not checked. 1 and 2 are the two title lines, and 4, 8, 10 and 13 are blank
  // separators.
  ASSERT_EQ(lines.size(), 14u);
  for (const size_t empty : {4u, 8u, 10u, 13u}) EXPECT_EQ(lines[empty], "") << empty;
  EXPECT_EQ(lines[1], "Vantro");
  EXPECT_EQ(lines[2], "Vantro 2.5");
  EXPECT_NE(lines[5].find("Vantro 团队"), std::string::npos);
  EXPECT_NE(lines[6].find("@example.org"), std::string::npos);
  EXPECT_TRUE(lines[11].ends_with("   "));
  EXPECT_NE(ThanksText().find("Vantro"), std::string::npos);
}

}  // namespace
}  // namespace vantro
