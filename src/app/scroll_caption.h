// The scrolling caption of the drop window: where it stands after one timer tick.
#pragma once

namespace vantro {

inline constexpr float kCaptionStepTwips = 10.0f;
inline constexpr float kCaptionStartTwips = 600.0f;  // Left before the first tick

// One tick, in twips relative to the box, computed in single precision: a caption that has left
// the box completely at the left (Left at or below -width) re-enters at the box's inner width,
// then it moves 10 twips to the left. A caption of width W thus re-enters every
// (box_width + W) / 10 ticks.
inline float ScrollCaptionStep(float left, float caption_width, float box_width) {
  if (left <= -caption_width) left = box_width;
  return left - kCaptionStepTwips;
}

}  // namespace vantro
