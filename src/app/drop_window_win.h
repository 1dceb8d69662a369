// Form1, the drop window: a small borderless window without a taskbar button, shaped by an
// outline file, carrying an animated picture, optionally translucent and topmost. It owns the
// shared state of the running program: the current operation and the current target folder.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup_settings.h"
#include "controls/outline.h"
#include "controls/ani_gif_win.h"
#include "controls/bubble_win.h"
#include "controls/dpi_win.h"
#include "controls/handles_win.h"
#include "controls/image_button_win.h"
#include "controls/popup_menu_win.h"
#include "controls/window_drag_win.h"
#include "controls/window_win.h"
#include "drop/drop_target_win.h"
#include "drop/run_drop_win.h"
#include "hotkeys/hotkeys_win.h"
#include "settings/settings_window_win.h"

namespace vantro {

class DropWindow : public Window, public SettingsHost, private DropSink {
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

  const std::filesystem::path& program_folder() const { return program_folder_; }
  std::filesystem::path SettingsFile() const { return program_folder_ / "setting.ini"; }

  // The current operation, shown by the operation labels.
  Operation operation() const { return operation_; }
  void SetOperation(Operation op);
  // The current target: a folder record number, or 0 for auto sort.
  int16_t current_folder_id() const { return current_folder_id_; }
  void set_current_folder_id(int16_t id) { current_folder_id_ = id; }
  // The current target folder's path as stored (a leading "\" stands for the program's drive).
  const std::string& current_folder_path() const { return current_folder_path_; }
  void set_current_folder_path(std::string path) { current_folder_path_ = std::move(path); }
  // The caption: the current folder's name, or "自动分类".
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Makes auto sort the target ("自动分类", folder 0); the path is left as it is.
  void SelectAutoSort();
  // Makes folder record k the target, reading it afresh. A record that does not exist (any
  // more) selects auto sort instead, so that no drop goes to an empty path.
  void SelectFolder(int k);

  // Undoes the last drop (the main menu's last item, Ctrl+Z on the window, the undo hotkey).
  void Undo();

  // Ends the program: releases the hotkeys, stores position, operation and folder.
  void Exit();

  // The two menus, filled afresh each time they pop up at the pointer.
  void ShowMainMenu();
  void ShowOperationMenu();
  void OnMainMenu(int index);
  void OnOperationMenu(int index);
  PopupMenu& main_menu() { return main_menu_; }
  PopupMenu& operation_menu() { return operation_menu_; }
  // Opens the settings center (or brings it forward); the drop window is disabled meanwhile.
  void OpenSettings();
  SettingsWindow* settings() const { return settings_.get(); }

  // What the settings center asks of the drop window.
  HWND DropWindowHandle() const override { return hwnd(); }
  std::filesystem::path ProgramFolder() const override { return program_folder_; }
  void SwitchToAutoSort() override { SelectAutoSort(); }
  void QuitProgram() override { Exit(); }
  void SettingsClosed() override;
  void ShowAbout(HWND owner) override;
  void ShowThanks(HWND owner) override;
  void ApplyLook() override;
  std::vector<int> RegisterOperationHotKeys() override;
  bool ApplyPicture(const std::string& name) override;

  // The free-space label's text, as start-up made it ("E:12.34GB").
  const std::string& free_space_text() const { return free_space_text_; }

  // Drops and hotkeys reach the window's own dispatch once these have run.
  void AcceptDrops();
  void RegisterHotKeys();
  void ReleaseHotKeys();
  // A pressed hotkey: the operation (1-3), auto sort (4) or folder record id - 4, read afresh.
  void OnHotKey(int id);
  // The highest hotkey identifier given out at start-up.
  int hot_key_count() const { return hotkeys_.count(); }
  // Hands one drop to the drop engine, with the current operation and target.
  void HandleDrop(const DroppedItems& items);

  // Files dragged over the window by OLE drag and drop: while they hover, a bubble beside the
  // window tells what the drop would do, and the cursor shows copy or move to match. A drop is
  // handed on from the window's queue, as WM_DROPFILES is, and never twice.
  IDropTarget* drop_target() { return &drop_target_; }
  const Bubble& drag_bubble() const { return drag_bubble_; }
  // Drops handed on so far, by either way (for tests).
  int drops_handled() const { return drops_handled_; }

  // Places in the window's client area, in pixels (for tests and tools).
  RECT OperationLabelRect() const;
  RECT CaptionBoxRect() const;
  RECT FreeSpaceLabelRect() const;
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
  std::string ReadSetting(std::string_view section, std::string_view key) const;

  void LoadBackground(const std::string& skin_picture);
  void ScaleBackground();
  void LoadOutline(const std::string& skin_file);
  void PlaceWindow(const StartupSettings& s);
  void StartCaptionTimer();
  // Translucency, topmost and the caption timer's interval, from the settings read.
  void ApplyLook(const StartupSettings& s);
  void LoadPicture(const std::string& picture);
  void CreateControls();
  void ReadCurrentFolder();

  void Paint(HDC dc, const RECT& client, const RECT& dirty);
  void PaintBackground(HDC dc);
  void PaintOperationLabels(HDC dc);
  void PaintCaption(HDC dc);
  void PrepareCaption(HDC compatible);
  void ScrollCaption();
  int CaptionWidthPx();
  bool OnMouseDown(POINT pt, int button);
  void OnLabelClick(POINT pt);
  void PaintFreeSpace(HDC dc);

  // Drops (drop_drag_win.cpp).
  static constexpr UINT kDragDropMessage = WM_APP + 3;   // an OLE drop waits in posted_drag_drops_
  static constexpr UINT kDragEndedMessage = WM_APP + 4;  // wParam: the serial of the drag that left
  DWORD OnDragEnter(const DroppedItems& items);
  void OnDragLeave();
  void OnDragEnded(WPARAM serial);
  DWORD OnDragDrop(DroppedItems items);
  void DropDragged();
  void OnDropFilesMessage(HDROP drop);
  // What a drop reports to (DropSink).
  HWND Owner() const override;
  void Failed(std::string_view message) override;

  std::filesystem::path program_folder_;
  Scale scale_;                        // the DPI of the monitor the window is on
  int desktop_dpi_ = 96;               // the one DPI of stored positions
  std::vector<OutlinePoint> outline_;  // 96-DPI pixels; empty: a plain rectangle

  Operation operation_ = Operation::kNone;
  int16_t current_folder_id_ = 0;
  std::string current_folder_path_;
  std::string caption_ = "自动分类";
  std::string picture_name_;  // the picture file start-up loads, inside Skin\MainPicture
  std::string free_space_drive_;
  float caption_left_twips_ = 600;
  int scroll_speed_ms_ = 30;  // 0: the caption stands still
  double caption_steps_per_tick_ = 1;
  double caption_steps_due_ = 0;
  std::string free_space_text_;
  int pressed_label_ = 0;  // the label a left press began on: 1 operation, 2 caption, 3 free space
  int caption_width_px_ = -1;  // of the caption's text, measured when first needed
  // The caption is drawn once into a picture of its own (black text, see-through elsewhere) and
  // the background under its box is kept, so that a step of the caption only puts the two
  // together: no repaint of the window.
  BitmapDc caption_text_;
  SIZE caption_text_size_{};
  BitmapDc caption_back_;
  BackBuffer caption_strip_;

  Pixels background_source_;  // built-in picture (drawn larger), or the skin's
  SIZE background_design_{};  // its size at 96 DPI
  UniqueBitmap background_;   // scaled to the display, premultiplied
  SIZE background_size_{};
  BackBuffer back_buffer_;
  UniqueFont label_font_;
  UniqueFont caption_font_;

  AniGIF picture_;
  ImageButton exit_button_;
  HotKeys hotkeys_;
  // The stored text each operation hotkey (1-3) and the undo hotkey is registered with now;
  // empty for none.
  std::string operation_hotkeys_[4];
  std::unique_ptr<SettingsWindow> settings_;
  PopupMenu main_menu_;
  PopupMenu operation_menu_;
  WindowDrag drag_;

  OleDropTarget drop_target_;
  Bubble drag_bubble_;
  WPARAM drag_serial_ = 0;  // counts the drags that entered; a leave hides only its own bubble
  // Each OLE drop posted to the window and not yet handled, oldest first. Until its twin is
  // seen, a WM_DROPFILES with the same names is the same drop, posted as well by the system.
  struct PostedDrop {
    DroppedItems items;
    bool twin_expected = true;
  };
  std::deque<PostedDrop> posted_drag_drops_;
  int drops_handled_ = 0;
};

}  // namespace vantro
