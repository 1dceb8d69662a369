// Form1, the drop window: a small borderless window without a taskbar button, shaped by an
// outline file, carrying an animated picture, optionally translucent and topmost. It lays out,
// paints and takes input; what it holds for the running program is its DropWindowState, what
// its menus, hotkeys and keys ask is one Command each (commands.h), and drops go to the drop
// engine (drop/run_drop_win.h).
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/about_win.h"
#include "app/caption_strip_win.h"
#include "app/commands.h"
#include "app/drop_hotkeys_win.h"
#include "app/drop_inbox_win.h"
#include "app/drop_window_accessible_win.h"
#include "app/drop_window_state.h"
#include "app/free_space_label_win.h"
#include "app/menus.h"
#include "app/startup_settings.h"
#include "app/window_background_win.h"
#include "controls/tooltips_win.h"
#include "controls/ani_gif_win.h"
#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "controls/image_button_win.h"
#include "picture/outline.h"
#include "controls/popup_menu_win.h"
#include "controls/window_drag_win.h"
#include "base/window_win.h"
#include "drop/run_drop_win.h"
#include "settings/settings_window_win.h"
#include "watch/folder_watcher_win.h"

namespace vantro {

class DropWindow : public Window, public SettingsHost, private DropSink, private WatchHost {
 public:
  // `program_folder` holds the program, its data files and the Skin folder.
  explicit DropWindow(std::filesystem::path program_folder);
  ~DropWindow() override;

  // The start-up sequence: reads the settings, places, shapes and shows the window. Returns
  // false only when the window itself cannot be created.
  bool Start();
  // The rest of start-up, once the window shows: drops, the picture, the hotkeys. Runs as the
  // first message the window gets.
  void FinishStart();

  // The operation, the target and the caption.
  DropWindowState& state() { return state_; }
  const DropWindowState& state() const { return state_; }
  const std::filesystem::path& program_folder() const { return state_.program_folder(); }
  std::filesystem::path SettingsFile() const { return state_.SettingsFile(); }

  // Carries out a command, however it was asked for.
  void Run(CommandCall call);
  // Undoes the last drop (the main menu's last item, Ctrl+Z on the window, the undo hotkey).
  void Undo() { Run({Command::kUndo}); }
  // Ends the program: releases the hotkeys, stores position, operation and folder.
  void Exit();

  // The two menus, filled afresh each time they pop up at the pointer.
  void ShowMainMenu();
  void ShowOperationMenu();
  PopupMenu& main_menu() { return main_menu_; }
  PopupMenu& operation_menu() { return operation_menu_; }
  // Opens the settings center (or brings it forward); the drop window is disabled meanwhile.
  void OpenSettings();
  SettingsWindow* settings() const { return settings_.get(); }

  // What the settings center asks of the drop window.
  HWND DropWindowHandle() const override { return hwnd(); }
  std::filesystem::path ProgramFolder() const override { return program_folder(); }
  void FoldersChanged() override;
  void SuspendHotKeys(bool suspended) override;
  void SettingsClosed() override;
  void ShowAbout(HWND owner) override { ShowAboutMessage(owner); }
  void ShowThanks(HWND owner) override { ShowThanksMessage(owner); }
  void ApplyLook() override;
  std::vector<int> RegisterOperationHotKeys() override;
  bool ApplyPicture(const std::string& name) override;
  void ApplyWatch() override;
  size_t CountWatchedFiles() override;
  void SortWatchedFiles() override;

  // Creates the current folder when needed and opens it (a click on the caption); nothing while
  // auto sort is the target.
  void OpenCaptionFolder();

  // The free-space label's text, as start-up made it ("E:12.34GB").
  const std::string& free_space_text() const { return free_space_.text(); }

  // The hotkeys: registered as start-up ends, released by exit.
  void ReleaseHotKeys() { hotkeys_.ReleaseAll(); }
  const DropHotKeys& hotkeys() const { return hotkeys_; }

  // Files dropped or dragged over the window (drop_inbox_win.h).
  IDropTarget* drop_target() { return inbox_.drop_target(); }
  const Bubble& drag_bubble() const { return inbox_.bubble(); }
  // The notice of the watched folders, and the watcher (for tests).
  const Bubble& watch_notice() const { return notice_; }
  FolderWatcher* watcher() const { return watcher_.get(); }
  // The tooltips of the caption and the free-space label (made once the window shows).
  const Tooltips& tooltips() const { return tips_; }
  static constexpr UINT kCaptionTip = 1, kFreeSpaceTip = 2;
  int drops_handled() const { return inbox_.drops_handled(); }

  // Places in the window's client area, in pixels (for tests and tools).
  RECT OperationLabelRect() const;
  RECT CaptionBoxRect() const { return caption_.Box(); }
  RECT FreeSpaceLabelRect() const { return FreeSpaceLabel::Box(scale_); }
  HWND picture_window() const { return picture_.hwnd(); }
  const AniGIF& picture() const { return picture_; }
  HWND exit_button_window() const { return exit_button_.hwnd(); }
  // The scale the window is laid out at now.
  const Scale& scale() const { return scale_; }
  // Lays the window out at a display scale: size, outline, background, controls, fonts. Runs at
  // start-up and again whenever the window moves to a monitor of another scale.
  void Layout(const Scale& scale);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  RECT TwipsRect(int left, int top, int width, int height) const;

  // Registers every hotkey: the table's rows from the settings file, the folders' from their
  // records. The one way start-up, folder changes and the end of a capture do it.
  void RegisterHotKeys();
  void LoadOutline(const std::string& skin_file);
  void PlaceWindow(const StartupSettings& s);
  // Translucency, topmost and the caption's speed, from the settings read.
  void ApplyLook(const StartupSettings& s);
  void LoadPicture(const std::string& picture);
  void CreateControls();

  void Paint(HDC dc, const RECT& client, const RECT& dirty);
  void PaintOperationLabels(HDC dc);
  // The label under a point: 1 operation, 2 caption, 3 free space, 0 none.
  int LabelAt(POINT pt) const;
  void OnMouseDown(POINT pt, int button);
  void OnLabelClick(POINT pt);

  // A drop handed on by the inbox, and what it reports (DropSink).
  void CarryOutDrop(const DroppedItems& items);
  HWND Owner() const override { return hwnd(); }
  void Failed(std::string_view message) override;
  bool GoOnWithoutRoom(std::string_view question) override;
  // What the watched folders did, in a bubble beside the window (WatchHost).
  void ShowWatchNotice(std::string_view text) override;
  // Undoes the last drop or batch; what it puts back into a watched folder stays there.
  void UndoLast();

  DropWindowState state_;
  Scale scale_;                        // the DPI of the monitor the window is on
  int desktop_dpi_ = 96;               // the one DPI of stored positions
  std::vector<OutlinePoint> outline_;  // 96-DPI pixels; empty: a plain rectangle

  std::string picture_name_;  // the picture file start-up loads, inside Skin\MainPicture
  FreeSpaceLabel free_space_;
  int pressed_label_ = 0;  // the label a left press began on (LabelAt)

  WindowBackground background_;
  BackBuffer back_buffer_;
  UniqueFont label_font_;
  CaptionStrip caption_;

  AniGIF picture_;
  ImageButton exit_button_;
  DropHotKeys hotkeys_;
  std::unique_ptr<SettingsWindow> settings_;
  PopupMenu main_menu_;
  PopupMenu operation_menu_;
  std::vector<TargetMenuItem> operation_targets_;  // the targets the operation menu shows
  WindowDrag drag_;
  DropInbox inbox_;
  Tooltips tips_;
  std::unique_ptr<FolderWatcher> watcher_;
  Bubble notice_;
  DropWindowReader reader_{*this};  // what screen readers read (WM_GETOBJECT)
};

}  // namespace vantro
