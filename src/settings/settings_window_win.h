// The settings center: a borderless window cut to its outline, with a column of page buttons on
// the left, a scrolling hint line, and one page on show at a time. It opens from the drop
// window's main menu, which stays disabled (its hotkeys keep working) until the settings center
// is left, however it is left. The column's buttons are in the Tab order (Enter or Space presses
// the one with the focus, which shows a focus rectangle); in high contrast the window's own
// painting uses the system's colours.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "controls/button_reader_win.h"
#include "controls/std_controls_win.h"
#include "controls/window_drag_win.h"
#include "base/window_win.h"

namespace vantro {

// What the settings center asks of the window that opened it.
class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  virtual HWND DropWindowHandle() const = 0;
  virtual std::filesystem::path ProgramFolder() const = 0;
  // After the folder records changed: the drop window follows at once (folder hotkeys
  // registered again, its menus and its current folder: kept while a record of the same name
  // and path is there, else auto sort).
  virtual void FoldersChanged() = 0;
  // While a hotkey capture box has the focus the program's own hotkeys are let go, so that the
  // box receives them (true); false registers them again.
  virtual void SuspendHotKeys(bool suspended) = 0;
  // The settings center has closed; the host may let go of it (not from inside its call).
  virtual void SettingsClosed() = 0;
  // The About and thanks messages, the same as the main menu's.
  virtual void ShowAbout(HWND owner) = 0;
  virtual void ShowThanks(HWND owner) = 0;
  // Reads the look settings (translucency, topmost, caption speed) from the settings file and
  // applies them to the running drop window: the same function start-up uses.
  virtual void ApplyLook() = 0;
  // Registers the copy, move and delete hotkeys (1-3) and the undo hotkey again from the settings
  // file. Returns the
  // identifiers the system refused (another program holds the combination); each of those keeps
  // the binding it had.
  virtual std::vector<int> RegisterOperationHotKeys() = 0;
  // Shows the picture file `name` of Skin\MainPicture in the running drop window, with the
  // picture's look of start-up. False when the file cannot be loaded (the old picture stays).
  virtual bool ApplyPicture(const std::string& name) = 0;
  // Reads the watched folders ([Watch]) from the settings file and watches what they name from
  // now on: the same function start-up uses.
  virtual void ApplyWatch() = 0;
  // The files already in the watched folders that a rule would sort now.
  virtual size_t CountWatchedFiles() = 0;
  // Sorts those files as one batch (one undo record); the notice beside the drop window tells
  // how it went.
  virtual void SortWatchedFiles() = 0;
};

// One page of the settings center: a panel of controls that fills itself from the stored data.
class SettingsPage : public Window {
 public:
  // Creates the panel (hidden) as a child of the settings window.
  virtual bool Create(HWND parent, const Scale& scale) = 0;
  // Fills the page from the stored data; runs at every click on its button.
  virtual void Fill() = 0;
  // Places the controls for a display scale.
  virtual void Layout(const Scale& scale) = 0;
  // The first control the keyboard goes to when the page is shown.
  virtual HWND FirstControl() const { return nullptr; }
  // Enter pressed in a box of the page: what the box belongs to is done (add, or save).
  virtual void OnEnter(HWND /*focus*/) {}

 protected:
  // Labels and frames are drawn on the page's white.
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // Makes the panel: a white child window of the settings window, hidden until shown.
  bool CreatePanel(const wchar_t* class_name, HWND parent);
};

class SettingsWindow : public Window {
 public:
  // The pages, in the order of their buttons.
  enum Page { kGeneral = 0, kFolders = 1, kAutoSort = 2, kPicture = 3, kWatch = 4 };
  static constexpr int kPageCount = 5;

  explicit SettingsWindow(SettingsHost& host);
  ~SettingsWindow() override;

  // Loads the window: disables the drop window, shapes, centres and shows the window with the
  // general page on show. False when the window cannot be made.
  bool Open();
  // The leave steps (the "退出设置" button, Esc, Alt+F4 and any other close).
  void Leave();

  // Shows a page, refilled from the stored data (also the page on show).
  void ShowPage(Page page);
  Page page() const { return page_; }
  SettingsPage* page_panel(Page page) const { return pages_[page].get(); }
  HWND page_button(Page page) const { return page_buttons_[page].hwnd(); }
  HWND exit_button() const { return exit_button_.hwnd(); }
  // Where the logo is drawn under the buttons of the left column.
  RECT LogoRect() const;

  // The folder page after every successful add, edit or delete: the drop window follows at once.
  void FoldersChanged() { host_.FoldersChanged(); }

  // The window's own opacity: an alpha value 1 to 255, or nothing for fully opaque.
  void SetTranslucency(std::optional<int> alpha);

  SettingsHost& host() const { return host_; }
  // What a hotkey box of a page is told on taking and losing the focus: the program's own
  // hotkeys are let go while it listens.
  std::function<void(bool)> HotKeyListener() const {
    return [&host = host_](bool listening) { host.SuspendHotKeys(listening); };
  }
  const Scale& scale() const { return scale_; }
  const std::string& hint() const { return hint_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  void OnPaint(HDC buffer, const RECT& client, const RECT& dirty) override;
  bool UsesDialogKeys() const override { return true; }

 private:
  void Layout(const Scale& scale);
  void ShapeOutline();
  // Moves the focus to the window itself from a control of it that has the focus and does not
  // lie within `keep` (nullptr: from any control).
  void LetGoOfFocusOutside(HWND keep);
  void StepHint();
  void PaintHint(HDC dc);
  // Whether `control` is one of the buttons of the left column.
  bool IsColumnButton(HWND control) const;
  RECT HintRect() const;
  RECT HeaderRect() const;
  RECT WelcomeRect() const;

  SettingsHost& host_;
  Scale scale_;
  Page page_ = kGeneral;
  bool leaving_ = false;
  std::array<std::unique_ptr<SettingsPage>, kPageCount> pages_;
  std::array<Button, kPageCount> page_buttons_;
  std::array<ButtonReader, kPageCount> page_readers_;  // the pressed page button reads selected
  Button encrypt_button_, about_button_, exit_button_;
  std::string hint_;
  float hint_left_twips_ = 1470;
  int hint_width_px_ = 0;
  UniqueFont font_, title_font_;
  UniqueIcon logo_;
  WindowDrag drag_;
};

}  // namespace vantro
