#include "settings/general_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vantro {
namespace {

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
  in.delete_hotkey = "Shift+Delete";
  in.undo_hotkey = "Ctrl+Shift+Z";
  return in;
}

// Each step as "section.key=value" or "section.key!message".
std::string Show(const GeneralStep& s) {
  return s.section + "." + s.key + (s.refusal ? "!" + s.refusal->text : "=" + s.value);
}

TEST(GeneralRulesTest, SaveWritesEveryKeyInOrder) {
  const auto steps = PlanGeneralSave(Valid());
  std::vector<std::string> shown;
  for (const auto& s : steps) shown.push_back(Show(s));
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "Setting.WindowAlphaView=1", "Setting.AlwaysOnTop=0", "Setting.ScrollSpeed=30",
                "Setting.FormTouming=192", "Setting.FrmSettingTouMing=250",
                "User.ViewFreeSpaceDrive=E:\\", "HotKey.Copy=Ctrl+Alt,67",
                "HotKey.Move=", "HotKey.Del=Shift,46", "HotKey.Undo=Ctrl+Shift,90"}));
}

TEST(GeneralRulesTest, NumberBoxesAreCheckedByTheirLeadingNumber) {
  struct Case {
    const char* speed;
    const char* alpha;
    const char* speed_step;
    const char* alpha_step;
  } cases[] = {
      {"1", "255", "Setting.ScrollSpeed=1", "Setting.FormTouming=255"},
      {"100", "1", "Setting.ScrollSpeed=100", "Setting.FormTouming=1"},
      {"0", "0", "Setting.ScrollSpeed!滚动速度的范围是1～100",
       "Setting.FormTouming!透明度的范围是1～255"},
      {"101", "256", "Setting.ScrollSpeed!滚动速度的范围是1～100",
       "Setting.FormTouming!透明度的范围是1～255"},
      {"速度", "", "Setting.ScrollSpeed!滚动速度的范围是1～100",
       "Setting.FormTouming!透明度的范围是1～255"},
      {"12abc", " 200 x", "Setting.ScrollSpeed=12", "Setting.FormTouming=200"},
      {"0.5", "255.5", "Setting.ScrollSpeed!滚动速度的范围是1～100",
       "Setting.FormTouming!透明度的范围是1～255"},
      {"2.5", "1e2", "Setting.ScrollSpeed=2.5", "Setting.FormTouming=100"},
  };
  for (const auto& c : cases) {
    GeneralInputs in = Valid();
    in.scroll_speed = c.speed;
    in.form_alpha = c.alpha;
    in.settings_alpha = c.alpha;
    const auto steps = PlanGeneralSave(in);
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(Show(steps[2]), c.speed_step) << c.speed;
    EXPECT_EQ(Show(steps[3]), c.alpha_step) << c.alpha;
    EXPECT_EQ(steps[4].refusal.has_value(), steps[3].refusal.has_value()) << c.alpha;
  }
}

TEST(GeneralRulesTest, DriveBox) {
  struct Case {
    bool default_drive;
    const char* drive;
    const char* step;
  } cases[] = {
      {true, "E:\\", "User.ViewFreeSpaceDrive=default"},
      {false, "", "User.ViewFreeSpaceDrive="},
      {false, "d:", "User.ViewFreeSpaceDrive=d:"},
      {false, "\xF0\x9F\x98\x80",
       "User.ViewFreeSpaceDrive!驱动器中有系统无法保存的字符，驱动器的设置没有修改。"},
  };
  for (const auto& c : cases) {
    GeneralInputs in = Valid();
    in.default_drive = c.default_drive;
    in.drive = c.drive;
    EXPECT_EQ(Show(PlanGeneralSave(in)[5]), c.step) << c.drive;
  }
}

TEST(GeneralRulesTest, SettingsWindowAlphaNeverInvisible) {
  struct Case {
    const char* stored;
    std::optional<int> alpha;
  } cases[] = {{"250", 250}, {"1", 1},   {"255", 255}, {"0", {}},  {"256", {}},     {"", {}},
               {"abc", {}},  {"-5", {}}, {"0.4", {}},  {"0.6", 1}, {"200abc", 200}, {"254.7", 255}};
  for (const auto& c : cases) EXPECT_EQ(SettingsWindowAlpha(c.stored), c.alpha) << c.stored;
}

TEST(GeneralRulesTest, StoredTruth) {
  struct Case {
    const char* stored;
    std::optional<bool> truth;
  } cases[] = {{"1", true},        {"0", false}, {"-1", true}, {"True", true},
               {" FALSE ", false}, {"", {}},     {"yes", {}}};
  for (const auto& c : cases) EXPECT_EQ(StoredTruth(c.stored), c.truth) << c.stored;
}

TEST(GeneralRulesTest, HotKeyClashesNamedByOperation) {
  EXPECT_FALSE(HotKeyClashMessage({}).has_value());
  const auto m =
      HotKeyClashMessage({{1, "Ctrl+Alt+C"}, {3, "Shift+Delete"}, {kUndoClash, "Ctrl+Shift+Z"}});
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->text,
            "以下热键已被其他程序占用，仍使用原来的热键：\n复制：Ctrl+Alt+C\n删除：Shift+Delete\n"
            "撤销：Ctrl+Shift+Z");
}

TEST(GeneralRulesTest, PictureFilesAndApply) {
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {{"a.gif", true},      {"B.GIF", true},  {"c.Bmp", true},  {"动画.jpg", true},
               {"d.JPEG", true},     {"e.png", false}, {"f.ico", false}, {"gif", false},
               {"g.gif.txt", false}, {"h.jpe", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPictureFileName(c.name), c.listed) << c.name;

  EXPECT_TRUE(PlanApplyPicture("").refusal.has_value());
  EXPECT_TRUE(PlanApplyPicture("\xF0\x9F\x98\x80.gif").refusal.has_value());
  const PicturePlan ok = PlanApplyPicture("动画.gif");
  EXPECT_FALSE(ok.refusal.has_value());
  EXPECT_EQ(ok.picture, "动画.gif");
}

}  // namespace
}  // namespace vantro
