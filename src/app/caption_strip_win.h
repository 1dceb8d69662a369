// The drop window's scrolling caption: the current target's name running from right to left
// through its box on a timer of the window. The caption is drawn once into a picture of its own
// (black text, see-through elsewhere) and the background under its box is kept, so that a step
// only puts the two together, straight to the screen: no repaint of the window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/scroll_caption.h"
#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "picture/scale.h"

namespace vantro {

class CaptionStrip {
 public:
  // Paints what the window shows under the box, in the window's client coordinates.
  using BackgroundPainter = std::function<void(HDC dc)>;

  // The window the strip runs in (its timer kTimerId is the strip's) and its background.
  void Attach(HWND window, BackgroundPainter paint_background);

  // The box in the window's client area, in pixels, at the scale laid out.
  RECT Box() const;
  const std::string& text() const { return text_; }
  // A new caption, drawn at the next paint.
  void SetText(std::string text);
  // The caption moves 10 twips every `ms` ms; 0 stops it.
  void SetSpeed(int ms);
  // Lays the strip out at a display scale: font, pictures, the timer's interval.
  void Layout(const Scale& scale);
  // A timer tick of the window: whether it was the strip's.
  bool OnTimer(UINT_PTR id);
  // Draws the whole box onto dc (a paint of the window, or a step).
  void Paint(HDC dc);
  // Forgets what it drew (the system's colours changed).
  void Refresh();
  // Stops the timer (the window goes).
  void Stop();

  static constexpr UINT_PTR kTimerId = 1;

 private:
  void StartTimer();
  int TextWidthPx();
  void Prepare(HDC compatible);
  void Step();

  HWND window_ = nullptr;
  BackgroundPainter paint_background_;
  Scale scale_;
  std::string text_;
  float left_twips_ = kCaptionStartTwips;  // where the caption stands in its box
  int speed_ms_ = 30;                      // 0: the caption stands still
  double steps_per_tick_ = 1;
  double steps_due_ = 0;
  int text_width_px_ = -1;  // measured when first needed
  UniqueFont font_;
  BitmapDc text_picture_;
  bool high_contrast_ = false;  // what the pictures were made for
  SIZE text_picture_size_{};
  BitmapDc back_;
  BackBuffer strip_;
};

}  // namespace vantro
