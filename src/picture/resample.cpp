#include "picture/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vantro {
namespace {

// For each target pixel along one axis, the source pixels that make it and their weights
// (which add up to 1).
struct Taps {
  std::vector<int> first;  // index of the first tap of target pixel i
  std::vector<int> index;  // source pixel of each tap
  std::vector<float> weight;
};

Taps AxisTaps(int src, int dst) {
  Taps taps;
  taps.first.reserve(static_cast<size_t>(dst) + 1);
  const double ratio = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    taps.first.push_back(static_cast<int>(taps.index.size()));
    if (dst <= src) {
      // Area average: target pixel i covers source [i * ratio, (i + 1) * ratio).
      const double from = i * ratio;
      const double to = std::min(static_cast<double>(src), (i + 1) * ratio);
      for (int j = static_cast<int>(std::floor(from)); j < src && j < to; ++j) {
        const double cover = std::min<double>(j + 1, to) - std::max<double>(j, from);
        if (cover <= 0) continue;
        taps.index.push_back(j);
        taps.weight.push_back(static_cast<float>(cover / ratio));
      }
    } else {
      // Bilinear, pixel centres aligned.
      const double x = (i + 0.5) * ratio - 0.5;
      const int j = static_cast<int>(std::floor(x));
      const float t = static_cast<float>(x - j);
      taps.index.push_back(std::clamp(j, 0, src - 1));
      taps.weight.push_back(1.0f - t);
      taps.index.push_back(std::clamp(j + 1, 0, src - 1));
      taps.weight.push_back(t);
    }
  }
  taps.first.push_back(static_cast<int>(taps.index.size()));
  return taps;
}

}  // namespace

void ResampleBgra(const uint32_t* src, int src_width, int src_height, int src_stride, uint32_t* dst,
                  int dst_width, int dst_height) {
  if (src == nullptr || dst == nullptr || src_width <= 0 || src_height <= 0 || dst_width <= 0 ||
      dst_height <= 0) {
    return;
  }
  if (src_width == dst_width && src_height == dst_height) {
    for (int y = 0; y < dst_height; ++y) {
      std::copy_n(src + static_cast<std::ptrdiff_t>(y) * src_stride, dst_width,
                  dst + static_cast<std::ptrdiff_t>(y) * dst_width);
    }
    return;
  }
  const Taps across = AxisTaps(src_width, dst_width);
  const Taps down = AxisTaps(src_height, dst_height);

  // Rows first: every source row becomes dst_width pixels of four float channels.
  std::vector<float> rows(static_cast<size_t>(dst_width) * src_height * 4);
  for (int y = 0; y < src_height; ++y) {
    const uint32_t* in = src + static_cast<std::ptrdiff_t>(y) * src_stride;
    float* out = rows.data() + static_cast<size_t>(y) * dst_width * 4;
    for (int x = 0; x < dst_width; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (int t = across.first[x]; t < across.first[x + 1]; ++t) {
        const uint32_t p = in[across.index[t]];
        const float w = across.weight[t];
        for (int k = 0; k < 4; ++k) c[k] += w * static_cast<float>((p >> (8 * k)) & 0xFF);
      }
      std::copy_n(c, 4, out + static_cast<size_t>(x) * 4);
    }
  }
  // Then columns.
  for (int y = 0; y < dst_height; ++y) {
    uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_width;
    for (int x = 0; x < dst_width; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (int t = down.first[y]; t < down.first[y + 1]; ++t) {
        const float* p = rows.data() + (static_cast<size_t>(down.index[t]) * dst_width + x) * 4;
        const float w = down.weight[t];
        for (int k = 0; k < 4; ++k) c[k] += w * p[k];
      }
      // Rounded, and kept premultiplied: no colour channel above alpha.
      uint32_t v[4];
      for (int k = 0; k < 4; ++k) {
        v[k] = static_cast<uint32_t>(std::clamp(c[k] + 0.5f, 0.0f, 255.0f));
      }
      for (int k = 0; k < 3; ++k) v[k] = std::min(v[k], v[3]);
      out[x] = v[0] | (v[1] << 8) | (v[2] << 16) | (v[3] << 24);
    }
  }
}

PixelSize FitPicture(int width, int height, double factor, int box_width, int box_height) {
  if (width <= 0 || height <= 0) return PixelSize{1, 1};
  double w = width * factor;
  double h = height * factor;
  if (box_width > 0 && box_height > 0 && (w > box_width || h > box_height)) {
    const double shrink = std::min(box_width / w, box_height / h);
    w *= shrink;
    h *= shrink;
  }
  return PixelSize{std::max(1, static_cast<int>(std::lround(w))),
                   std::max(1, static_cast<int>(std::lround(h)))};
}

PixelSize FrameStoreSize(PixelSize shown, size_t frames, size_t budget_bytes) {
  const int w = std::max(1, shown.width);
  const int h = std::max(1, shown.height);
  const double bytes = 4.0 * w * h * static_cast<double>(std::max<size_t>(1, frames));
  if (bytes <= static_cast<double>(budget_bytes)) return PixelSize{w, h};
  // Both sides shrink by the same factor; rounding down keeps the result within the budget.
  const double shrink = std::sqrt(static_cast<double>(budget_bytes) / bytes);
  return PixelSize{std::max(1, static_cast<int>(w * shrink)),
                   std::max(1, static_cast<int>(h * shrink))};
}

}  // namespace vantro
