// Ratios between two benchmarks of the suite, checked after the run: the program's work against
// a baseline that does the least any solution must do. A ratio over its limit fails the run.
#pragma once

#include <vector>

namespace vantro::bench {

// Which time of each side a ratio compares.
enum class Clock {
  // The thread's CPU time: for work done on the CPU, which on a busy machine spends most of its
  // real time waiting for a core that another program holds.
  kCpu,
  // Real time: for work that waits for the disk (a file written through to it, say).
  kReal,
};

struct Ratio {
  const char* name;
  const char* value;  // benchmark name
  const char* base;   // benchmark name
  double limit;
  Clock clock = Clock::kCpu;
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
