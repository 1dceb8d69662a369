// The median and the least of a set of timings, shared by the benchmark program and the timers
// under Wine.
#pragma once

#include <algorithm>
#include <vector>

namespace vantro::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The timing least disturbed: on a shared machine other programs only ever add time.
inline double Least(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

}  // namespace vantro::bench
