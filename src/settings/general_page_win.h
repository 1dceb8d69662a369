// The general page of the settings center: translucency and topmost of the drop window, the
// opacities, the caption speed, the drive whose free space shows, the three operation hotkeys
// and the undo hotkey, and a scrolling credits line. "确定修改(&O)" writes them all and applies
// them at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/handles_win.h"
#include "controls/std_controls_win.h"
#include "settings/hotkey_box_win.h"
#include "settings/settings_window_win.h"
#include "widgets/xp_check_box_win.h"

namespace vantro {

// A check box of the page, with a value of 0 or 1 and a click. The one place that says what
// kind of control it is (a standard check box for now).
// The page's check boxes: the program's XP-look check box, look 3, with the page's own click
// handling.
class PageCheckBox {
 public:
  bool Create(HWND parent, int id, std::string_view text);
  HWND hwnd() const { return box_.hwnd(); }
  int Value() const { return box_.Value(); }
  void SetValue(int value) { box_.SetValue(value); }
  // Places the box (and lays it out for the page's display scale).
  void Place(const ScaledRect& r, const Scale& scale);
  std::function<void()> on_click;

 private:
  XpCheckBox box_;
};

class GeneralPage : public SettingsPage {
 public:
  explicit GeneralPage(SettingsWindow& window);
  ~GeneralPage() override;

  bool Create(HWND parent, const Scale& scale) override;
  // Reads the settings file into the controls and applies the settings center's opacity.
  void Fill() override;
  void Layout(const Scale& scale) override;
  HWND FirstControl() const override { return alpha_view_.hwnd(); }
  void OnEnter(HWND focus) override;

  PageCheckBox& alpha_view() { return alpha_view_; }
  PageCheckBox& on_top() { return on_top_; }
  PageCheckBox& usb() { return usb_; }
  Edit& form_alpha() { return form_alpha_; }
  Edit& settings_alpha() { return settings_alpha_; }
  Edit& scroll_speed() { return scroll_speed_; }
  Button& default_drive() { return default_drive_; }
  Button& chosen_drive() { return chosen_drive_; }
  Edit& drive() { return drive_; }
  HotKeyBox& copy_hotkey() { return copy_; }
  HotKeyBox& move_hotkey() { return move_; }
  HotKeyBox& delete_hotkey() { return delete_; }
  HotKeyBox& undo_hotkey() { return undo_; }

  // "确定修改(&O)" (also what a test drives).
  void Save();
  // The credits line's left edge in twips within its box.
  float credits_left_twips() const { return credits_left_twips_; }
  // The credits card's place on the page, in pixels.
  RECT CreditsBox() const;

 protected:
  bool OnCommand(int id, int code, HWND control) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint(HDC buffer, const RECT& client, const RECT& dirty) override;

 private:
  std::filesystem::path SettingsFile() const;
  void StepCredits();

  SettingsWindow& window_;
  Scale scale_;
  Button look_frame_, drive_frame_, hotkey_frame_, ok_;
  PageCheckBox alpha_view_, on_top_, usb_;
  Static labels_[11];
  Edit form_alpha_, settings_alpha_, scroll_speed_, drive_;
  Button default_drive_, chosen_drive_;
  HotKeyBox copy_, move_, delete_, undo_;
  UniqueFont font_;
  UniqueIcon logo_;
  float credits_left_twips_ = 1110;
  int credits_width_px_ = 0;
};

}  // namespace vantro
