// The benchmark program: runs the suite, then prints every registered ratio against its limit,
// marked when over it. Timings on a shared machine are noisy, so an over-limit ratio is reported,
// not failed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "median.h"

namespace {

// The console report, keeping each benchmark's CPU and real time per iteration in seconds, one
// figure for each repetition.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the report goes into logs, not to a terminal.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        const double n = static_cast<double>(run.iterations);
        cpu_seconds[run.benchmark_name()].push_back(run.cpu_accumulated_time / n);
        real_seconds[run.benchmark_name()].push_back(run.real_accumulated_time / n);
      }
    }
  }
  std::map<std::string, std::vector<double>> cpu_seconds;
  std::map<std::string, std::vector<double>> real_seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const vantro::bench::Ratio& r : vantro::bench::Ratios()) {
    const bool cpu = r.clock == vantro::bench::Clock::kCpu;
    const auto& seconds = cpu ? reporter.cpu_seconds : reporter.real_seconds;
    const auto value = seconds.find(r.value);
    const auto base = seconds.find(r.base);
    if (value == seconds.end() || base == seconds.end()) continue;
    // With repetitions (run interleaved, so that a busy moment of the machine falls on both
    // sides alike), the ratio of the medians.
    const double ratio = vantro::bench::Median(value->second) / vantro::bench::Median(base->second);
    std::printf("ratio %s = %.2f (limit %.2f, %.0f %% to spare; %s time)%s\n", r.name, ratio,
                r.limit, (1 - ratio / r.limit) * 100, cpu ? "CPU" : "real",
                ratio > r.limit ? "  OVER LIMIT" : "");
  }
  return 0;
}
