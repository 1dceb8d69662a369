// Scaling of 32-bit pictures with clean edges: an area average when a picture shrinks (every
// source pixel counts by how much of it a target pixel covers) and a bilinear blend when it
// grows. Pixels are premultiplied BGRA (what AlphaBlend takes), so see-through edges blend
// without dark or coloured fringes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantro {

// `src` holds src_height rows of src_width pixels, src_stride pixels apart; `dst` receives
// dst_height rows of dst_width pixels, back to back. Sizes of 0 or less do nothing.
void ResampleBgra(const uint32_t* src, int src_width, int src_height, int src_stride, uint32_t* dst,
                  int dst_width, int dst_height);

// The size a w x h picture takes when scaled by `factor` and then, when it is larger than the
// box, shrunk to fit the box keeping its aspect ratio. Never smaller than 1 x 1.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};
PixelSize FitPicture(int width, int height, double factor, int box_width, int box_height);

// The size the frames of a picture are kept at: the size they are shown at, unless `frames` of
// them would take more than `budget_bytes` of 32-bit pixels together; then the largest size of
// the same shape that fits (drawn enlarged), never smaller than 1 x 1.
PixelSize FrameStoreSize(PixelSize shown, size_t frames, size_t budget_bytes);

}  // namespace vantro
