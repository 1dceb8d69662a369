// The settings file grown to 10 MB (a section of 450,000 lines after the program's own): reading
// one of the program's keys, as start-up, the menus and the pages do many times, against reading
// the file's bytes once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_ratio.h"
#include "data/file_io.h"
#include "data/settings_file.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

class BigSettingsFile {
 public:
  BigSettingsFile() {
    folder_ =
        fs::temp_directory_path() / ("vantro-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    std::string text = "[Setting]\r\nLeft=1500\r\nTop=1500\r\n[User]\r\nFolderID=3\r\n[Log]\r\n";
    for (int i = 0; i < 450000; ++i) text += "Line=0123456789abcdef\r\n";
    std::ofstream(file(), std::ios::binary).write(text.data(), text.size());
  }
  ~BigSettingsFile() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path file() const { return folder_ / kSettingsFileName; }

 private:
  fs::path folder_;
};

const BigSettingsFile& Data() {
  static const BigSettingsFile data;
  return data;
}

void BM_PlainReadSettings(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(Data().file()));
}
BENCHMARK(BM_PlainReadSettings)->Unit(benchmark::kMillisecond);

void BM_ReadIniValueBigFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadIniValue("User", "FolderID", Data().file()));
}
BENCHMARK(BM_ReadIniValueBigFile)->Unit(benchmark::kMillisecond);

const bool kRatios = bench::AddRatio(
    {"read-key/plain-read(10 MB settings)", "BM_ReadIniValueBigFile", "BM_PlainReadSettings", 1.5});

}  // namespace
}  // namespace vantro
