// AniGIF: the drop window's animated picture. Shows a GIF with every frame at its own delay, or a
// BMP or JPEG still; see-through parts of the picture show the parent's background. Frames are
// decoded at load into 32-bit bitmaps of the size they are shown at (the picture's size times the
// display scale, shrunk to fit the control when larger, keeping its shape), so a tick only blends
// one ready bitmap. One timer, re-armed with each frame's delay, runs only while an animated
// picture is shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/child_control_win.h"
#include "controls/picture_win.h"
#include "base/window_win.h"

namespace vantro {

class AniGIF : public ChildControl {
 public:
  AniGIF() = default;

  // Creates the control as a hidden child window; Show() makes it visible.
  bool Create(HWND parent, int x, int y, int width, int height, int id);

  // Loads a picture file (GIF, BMP, JPEG). The file is read whole and closed before decoding.
  // On failure the control keeps the picture it had and returns false. A picture loaded after
  // Show() shows (and plays) at once. A small file's bytes are kept to decode it again at a new
  // size; a large one is read again then.
  bool LoadFile(const std::wstring& path);
  // Loads a picture stored as an RCDATA resource (the built-in picture).
  bool LoadResource(int rcdata_id, HMODULE module = nullptr);
  // Loads a picture held in memory (the bytes are copied).
  bool LoadMemory(const void* data, size_t size);

  // Play the frames of an animated picture (true) or stay on the current frame (false).
  void SetAnimate(bool on);
  // See-through pixels show the parent's background (true) or the back colour (false).
  void SetTransparent(bool on);
  // Draw the picture scaled to the control (true) or at its natural size times the display
  // scale, centred, and shrunk to fit when it is larger than the control.
  void SetStretch(bool on);
  // The display scale (DPI / 96) the picture's natural size is multiplied by.
  void SetScale(double factor);
  // Moves and sizes the control and shows the picture at the new size.
  void Place(int x, int y, int width, int height);
  // Colour behind the picture when it is not transparent.
  void SetBackColor(COLORREF color);

  bool animate() const { return animate_; }
  bool transparent() const { return transparent_; }
  bool stretch() const { return stretch_; }

  // Shows the picture and starts the animation when the picture has frames to play.
  void Show();

  // Left button pressed and released over the picture.
  std::function<void()> on_click;

  int picture_width() const { return picture_.width; }
  int picture_height() const { return picture_.height; }
  // The size the frames are kept at (smaller than the picture's when there are very many).
  int kept_frame_width() const { return picture_.frame_width; }
  int kept_frame_height() const { return picture_.frame_height; }
  int frame_count() const { return static_cast<int>(picture_.frames.size()); }
  int current_frame() const { return current_; }
  std::vector<int> frame_delays_ms() const;
  bool timer_running() const { return timer_running_; }

 protected:
  void Draw(HDC buffer, int width, int height) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  bool TakePicture(std::vector<unsigned char> bytes, const std::wstring& path = {});
  std::optional<DecodedPicture> Decode(const std::vector<unsigned char>& bytes) const;
  void Redecode();
  void UpdateTimer();
  void StopTimer();
  void NextFrame();
  void Redraw();

  std::vector<unsigned char> source_;  // the picture file's bytes, decoded again on a new size
  std::wstring source_path_;           // or the large file they are read from again
  DecodedPicture picture_;
  double scale_ = 1.0;
  BitmapDc parent_back_;  // what the parent shows under the control, kept between frames
  SIZE parent_back_size_{};
  UniqueMemDc frame_dc_;  // the frame to draw is selected into it
  int current_ = 0;
  bool animate_ = true;
  bool transparent_ = true;
  bool stretch_ = false;
  COLORREF back_color_ = GetSysColor(COLOR_BTNFACE);
  bool shown_ = false;
  bool timer_running_ = false;
  PressTracker press_;
};

}  // namespace vantro
