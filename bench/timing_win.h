// Clock and median shared by the timers that run under Wine.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace vantro::bench {

// Milliseconds from the performance counter.
inline double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace vantro::bench
