// The median of a set of timings, shared by the benchmark program and the timers under Wine.
#pragma once

#include <algorithm>
#include <vector>

namespace vantro::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace vantro::bench
