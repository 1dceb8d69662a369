// Auto sort of a large drop: planning where 10,000 dropped names go by 500 rules, against one
// read of the rules file and one pass over the names.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drop/drop_plan.h"
#include "bench_ratio.h"
#include "data/record_files.h"

namespace vantro {
namespace {

constexpr int kRules = 500;
constexpr int kNames = 10000;

// A program folder with a rules file: the default and 499 extension rules.
struct Setup {
  Setup() {
    folder = std::filesystem::temp_directory_path() /
             ("vantro-drop-bench-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    std::string bytes = ExtSortFile::Encode({"其他", "D:\\下载\\Other"});
    for (int k = 2; k <= kRules; ++k) {
      bytes += ExtSortFile::Encode(
          {".e" + std::to_string(k), "D:\\Sorted\\Folder number " + std::to_string(k)});
    }
    std::ofstream(folder / kExtSortFileName, std::ios::binary) << bytes;
    // Every sixth name matches no rule; every other one is in upper case.
    for (int i = 0; i < kNames; ++i) {
      std::string name = "C:\\Users\\someone\\Downloads\\a file named " + std::to_string(i) +
                         (i % 2 ? ".e" : ".E") + std::to_string(i % 600);
      names.push_back(std::move(name));
    }
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::vector<std::string> names;
};

const Setup& Data() {
  static const Setup setup;
  return setup;
}

void BM_DropPlanAutoSort(benchmark::State& state) {
  const Setup& data = Data();
  const DropState drop{Operation::kMove, 0, "", "E:\\Vantro"};
  for (auto _ : state) {
    DropPlan plan = PlanDrop(
        drop, data.names, [&] { return ExtSortFile(data.folder).ReadAll(StarFill::kStrip); },
        [](const std::string&) { return true; });
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_DropPlanAutoSort);

void BM_DropBaselineReadRulesAndPassNames(benchmark::State& state) {
  const Setup& data = Data();
  for (auto _ : state) {
    std::vector<ExtSortRecord> rules = ExtSortFile(data.folder).ReadAll();
    size_t total = 0;
    for (const std::string& name : data.names) total += ExtensionOf(name).size();
    benchmark::DoNotOptimize(rules);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DropBaselineReadRulesAndPassNames);

const bool kRatio = bench::AddRatio({"drop-auto-sort/baseline", "BM_DropPlanAutoSort",
                                     "BM_DropBaselineReadRulesAndPassNames", 2.0});

}  // namespace
}  // namespace vantro
