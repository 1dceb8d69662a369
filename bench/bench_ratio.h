// Ratios between two benchmarks of the suite, checked after the run: the program's work against
// a baseline that does the least any solution must do. A ratio over its limit fails the run.
#pragma once

#include <vector>

namespace vantro::bench {

struct Ratio {
  const char* name;
  const char* value;  // benchmark name
  const char* base;   // benchmark name
  double limit;
};

inline std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

inline bool AddRatio(Ratio ratio) {
  Ratios().push_back(ratio);
  return true;
}

}  // namespace vantro::bench
