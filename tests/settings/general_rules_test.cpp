/*
 * Tests the pure rules behind the general settings page and the helpers around them.
 * PlanGeneralSave takes typed inputs, the current hotkey holders and a drive-existence predicate,
 * and returns either one refusal or a confirmation question plus ordered ini writes. Holders
 * builds the holders from an in-memory ini and a folder list. Show flattens a plan so each case
 * compares one vector. Valid supplies inputs that pass every check, so each case changes only the
 * fields it exercises.
 */
#include "settings/general_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantro {
namespace {

// Every field passes. Move is empty both here and in the stored ini, so it is never named as a
// removed hotkey.
GeneralInputs Valid() {
  GeneralInputs in;
  in.window_alpha_view = true;
  in.always_on_top = false;
  in.scroll_speed = "30";
  in.form_alpha = "192";
  in.settings_alpha = "250";
  in.default_drive = false;
  in.drive = "E:\\";
  in.copy_hotkey = "Ctrl+Alt+C";
  in.move_hotkey = "";
  in.delete_hotkey = "F8";
  in.undo_hotkey = "Ctrl+Shift+Z";
  return in;
}

// Drives C, D and E are there.
bool SomeDrives(char drive) {
  // Q: is missing, so any case typing Q is refused as a drive that is not there.
  return drive >= 'C' && drive <= 'E';
}

// What the settings file holds now: the general page's hotkeys, auto sort, and two folders.
HotKeyHolders Holders(std::string copy = "Ctrl+Alt,67", std::string move = "", std::string del = "",
                      std::string undo = "") {
  // std::less<> lets find take the string_view key without building a std::string.
  const std::map<std::string, std::string, std::less<>> ini = {
      {"Copy", copy}, {"Move", move}, {"Del", del}, {"Undo", undo}, {"AutoSort", "Ctrl+Alt,65"}};
  return HotKeyHoldersOf(
      [&](std::string_view key) {
        const auto it = ini.find(key);
        // Keys absent from the map read as empty, as an unset ini value would.
        return it == ini.end() ? std::string() : it->second;
      },
      {{"音乐********", "D:\\Music\\****", "Ctrl+Alt,49******"}, {"文档", "D:\\Doc\\", "120"}});
}

// The plan as "!refusal", or the question and then each step as "section.key=value".
std::vector<std::string> Show(const GeneralPlan& plan) {
  if (plan.refusal) {
    // A refusal must come alone, with no writes planned alongside it.
    EXPECT_TRUE(plan.steps.empty());
    return {"!" + plan.refusal->text};
  }
  std::vector<std::string> out{"?" + plan.question.text +
                               (plan.question.default_no ? " [否]" : "")};
  for (const auto& s : plan.steps) out.push_back(s.section + "." + s.key + "=" + s.value);
  return out;
}

// Writes go Setting, then User, then HotKey. Typed hotkeys are stored as modifiers,code, e.g.
// Ctrl+Alt+C becomes Ctrl+Alt,67 and Ctrl+Shift+Z becomes Ctrl+Shift,90. A lone F8 becomes 119.
TEST(GeneralRulesTest, SaveWritesEveryKeyInOrder) {
  EXPECT_EQ(
      Show(PlanGeneralSave(Valid(), Holders(), SomeDrives)),
      (std::vector<std::string>{"?是否确定修改你的设置？", "Setting.WindowAlphaView=1",
                                "Setting.AlwaysOnTop=0", "Setting.ScrollSpeed=30",
                                "Setting.FormTouming=192", "Setting.FrmSettingTouMing=250",
                                "User.ViewFreeSpaceDrive=E:\\", "HotKey.Copy=Ctrl+Alt,67",
                                "HotKey.Move=", "HotKey.Del=119", "HotKey.Undo=Ctrl+Shift,90"}));
}

// Only the leading number counts. 12abc gives 12, and " 200 x" gives 200 after the space. 1e2 is
// written as 100. 2.5 is kept as typed, but 0.5 is refused as below 1.
TEST(GeneralRulesTest, NumberBoxesAreCheckedByTheirLeadingNumber) {
  struct Case {
    const char* speed;
    const char* alpha;
    const char* speed_step;  // the step written, or the refusal
    const char* alpha_step;
  } cases[] = {
      {"1", "255", "Setting.ScrollSpeed=1", "Setting.FormTouming=255"},
      {"100", "1", "Setting.ScrollSpeed=100", "Setting.FormTouming=1"},
      {"0", "200", "!滚动速度的范围是1～100", nullptr},
      {"101", "200", "!滚动速度的范围是1～100", nullptr},
      {"速度", "200", "!滚动速度的范围是1～100", nullptr},
      {"30", "0", nullptr, "!透明度的范围是1～255"},
      {"30", "256", nullptr, "!透明度的范围是1～255"},
      {"30", "", nullptr, "!透明度的范围是1～255"},
      {"12abc", " 200 x", "Setting.ScrollSpeed=12", "Setting.FormTouming=200"},
      {"0.5", "200", "!滚动速度的范围是1～100", nullptr},
      {"2.5", "1e2", "Setting.ScrollSpeed=2.5", "Setting.FormTouming=100"},
  };
  for (const auto& c : cases) {
    GeneralInputs in = Valid();
    in.scroll_speed = c.speed;
    in.form_alpha = c.alpha;
    // Both alpha boxes get the same text, so either one failing yields the same refusal.
    in.settings_alpha = c.alpha;
    const auto shown = Show(PlanGeneralSave(in, Holders(), SomeDrives));
    // When speed is valid, alpha_step is either its write or its refusal, so refusal is never null
    // here.
    const char* refusal = c.speed_step && c.speed_step[0] == '!' ? c.speed_step : c.alpha_step;
    if (refusal[0] == '!') {
      EXPECT_EQ(shown, std::vector<std::string>{refusal}) << c.speed << " " << c.alpha;
      continue;
    }
    // Eleven entries: the question plus ten writes. Index 3 is the speed write and index 4 is the
    // form alpha write.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[3], c.speed_step);
    EXPECT_EQ(shown[4], c.alpha_step);
  }
}

// A drive is accepted as a letter, optionally followed by a colon and either slash. It is written
// exactly as typed, while refusals name the letter in upper case. Choosing the default drive skips
// the check, even for the missing Q:.
TEST(GeneralRulesTest, DriveBoxTakesADriveThatIsThere) {
  struct Case {
    bool default_drive;
    const char* drive;
    const char* shown;  // the step, or the refusal
  } cases[] = {
      {true, "Q:\\", "User.ViewFreeSpaceDrive=default"},
      {false, "d:", "User.ViewFreeSpaceDrive=d:"},
      {false, "D", "User.ViewFreeSpaceDrive=D"},
      {false, "e:/", "User.ViewFreeSpaceDrive=e:/"},
      {false, "Q", "!驱动器 Q: 不存在，\n请换一个驱动器。"},
      {false, "q:\\", "!驱动器 Q: 不存在，\n请换一个驱动器。"},
      {false, "", "!请填写要显示剩余容量的驱动器，\n例如 D 或 D:\\。"},
      {false, "DD", "!请填写要显示剩余容量的驱动器，\n例如 D 或 D:\\。"},
      {false, "1:\\", "!请填写要显示剩余容量的驱动器，\n例如 D 或 D:\\。"},
      {false, "\xF0\x9F\x98\x80", "!请填写要显示剩余容量的驱动器，\n例如 D 或 D:\\。"},
  };
  for (const auto& c : cases) {
    GeneralInputs in = Valid();
    in.default_drive = c.default_drive;
    in.drive = c.drive;
    const auto shown = Show(PlanGeneralSave(in, Holders(), SomeDrives));
    // Index 6 is the drive write, after the question and five Setting writes. A refusal has only
    // index 0.
    EXPECT_EQ(shown.size() > 6 ? shown[6] : shown[0], c.shown) << c.drive;
  }
}

// Clashes are checked against the boxes' new values, not the stored ones, so swapping copy and
// move passes. The delete box is emptied in every case; its stored value is empty, so only copy or
// undo can be named as removed.
TEST(GeneralRulesTest, HotKeysOfThePage) {
  struct Case {
    const char* what;
    const char* copy;
    const char* move;
    const char* undo;
    HotKeyHolders holders;
    const char* first;  // the refusal or the question
  } cases[] = {
      {"own key kept", "Ctrl+Alt+C", "", "", Holders(), "?是否确定修改你的设置？"},
      {"a folder's", "Ctrl+Alt+1", "", "", Holders(),
       "!Ctrl+Alt+1 已经是文件夹“音乐”的热键，\n请换一个。"},
      {"a folder's plain F9", "F9", "", "", Holders(),
       "!F9 已经是文件夹“文档”的热键，\n请换一个。"},
      {"auto sort's", "", "Ctrl+Alt+A", "", Holders(),
       "!Ctrl+Alt+A 已经是“自动分类”的热键，\n请换一个。"},
      {"twice on the page", "Ctrl+Alt+M", "Ctrl+Alt+M", "", Holders(),
       "!Ctrl+Alt+M 已经是“移动”的热键，\n请换一个。"},
      {"swapped between boxes", "Ctrl+Alt+M", "Ctrl+Alt+C", "",
       Holders("Ctrl+Alt,67", "Ctrl+Alt,77"), "?是否确定修改你的设置？"},
      {"plain letter", "A", "", "", Holders(),
       "!热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
      {"shift and a letter", "", "Shift+A", "", Holders(),
       "!热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
      {"F12 alone", "Ctrl+Alt+C", "F12", "", Holders(), "?是否确定修改你的设置？"},
      {"two removed", "", "", "", Holders("Ctrl+Alt,67", "", "", "Ctrl,90"),
       "?以下热键将被删除：复制、撤销。\n是否确定修改你的设置？ [否]"},
      {"empty stays empty", "Ctrl+Alt+C", "", "", Holders("Ctrl+Alt,67", "", "Ctrl,", ""),
       "?是否确定修改你的设置？"},
  };
  for (const auto& c : cases) {
    GeneralInputs in = Valid();
    in.copy_hotkey = c.copy;
    in.move_hotkey = c.move;
    in.delete_hotkey = "";
    in.undo_hotkey = c.undo;
    EXPECT_EQ(Show(PlanGeneralSave(in, c.holders, SomeDrives))[0], c.first) << c.what;
  }
}

// Values are rounded: 0.6 gives 1 and 254.7 gives 255. 0.4 rounds to 0 and is rejected, so the
// window can never become fully transparent.
TEST(GeneralRulesTest, SettingsWindowAlphaNeverInvisible) {
  struct Case {
    const char* stored;
    std::optional<int> alpha;
  } cases[] = {{"250", 250}, {"1", 1},   {"255", 255}, {"0", {}},  {"256", {}},     {"", {}},
               {"abc", {}},  {"-5", {}}, {"0.4", {}},  {"0.6", 1}, {"200abc", 200}, {"254.7", 255}};
  for (const auto& c : cases) EXPECT_EQ(SettingsWindowAlpha(c.stored), c.alpha) << c.stored;
}

// Any nonzero integer is true. True and FALSE match regardless of case and surrounding spaces.
// Anything else yields no value.
TEST(GeneralRulesTest, StoredTruth) {
  struct Case {
    const char* stored;
    std::optional<bool> truth;
  } cases[] = {{"1", true},        {"0", false}, {"-1", true}, {"True", true},
               {" FALSE ", false}, {"", {}},     {"yes", {}}};
  for (const auto& c : cases) EXPECT_EQ(StoredTruth(c.stored), c.truth) << c.stored;
}

// Clashes are listed in the given order, one per line, named by operation: 1 is 复制, 3 is 删除,
// kUndoClash is 撤销.
TEST(GeneralRulesTest, HotKeyClashesNamedByOperation) {
  EXPECT_FALSE(HotKeyClashMessage({}).has_value());
  const auto m =
      HotKeyClashMessage({{1, "Ctrl+Alt+C"}, {3, "Shift+Delete"}, {kUndoClash, "Ctrl+Shift+Z"}});
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->text,
            "以下热键已被其他程序占用，仍使用原来的热键：\n复制：Ctrl+Alt+C\n删除：Shift+Delete\n"
            "撤销：Ctrl+Shift+Z");
}

// Only a name's last extension counts, and case is ignored. A bare gif has no extension and is not
// listed.
TEST(GeneralRulesTest, PictureFilesAndApply) {
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {{"a.gif", true},      {"B.GIF", true},  {"c.Bmp", true},  {"动画.jpg", true},
               {"d.JPEG", true},     {"e.png", false}, {"f.ico", false}, {"gif", false},
               {"g.gif.txt", false}, {"h.jpe", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPictureFileName(c.name), c.listed) << c.name;

  // The empty name and the escaped-byte name are refused; the Chinese name passes unchanged.
  EXPECT_TRUE(PlanApplyPicture("").refusal.has_value());
  EXPECT_TRUE(PlanApplyPicture("\xF0\x9F\x98\x80.gif").refusal.has_value());
  const PicturePlan ok = PlanApplyPicture("动画.gif");
  EXPECT_FALSE(ok.refusal.has_value());
  EXPECT_EQ(ok.picture, "动画.gif");
}

}  // namespace
}  // namespace vantro
