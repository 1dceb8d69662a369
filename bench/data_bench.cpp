// The folder set file at its largest (32,767 records, about 5 MB): listing every folder and
// deleting one, each against the plain file operation it is built on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "data/record_files.h"
#include "data/text_fields.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// A program folder holding a full folder set file, made once per process; the delete works on a
// copy in a folder of its own, so that the file the reads map is never one just written.
class FullFolderSet {
 public:
  FullFolderSet() {
    folder_ =
        fs::temp_directory_path() / ("vantro-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    std::string bytes;
    bytes.reserve(kMaxRecords * kFolderRecordSize);
    for (int k = 1; k <= kMaxRecords; ++k) {
      const std::string n = std::to_string(k);
      bytes += FolderSetFile::Encode(
          {"文件夹" + n, "D:\\资料\\分类" + n + "\\", "Ctrl+Alt," + std::to_string(48 + k % 43)});
    }
    std::ofstream(file(), std::ios::binary).write(bytes.data(), bytes.size());
    fs::copy_file(file(), pristine());
    fs::create_directories(delete_folder());
    Restore();
  }
  ~FullFolderSet() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const fs::path& folder() const { return folder_; }
  fs::path file() const { return folder_ / kFolderSetFileName; }
  fs::path pristine() const { return folder_ / "pristine.dat"; }
  fs::path copy() const { return folder_ / "copy.dat"; }
  fs::path delete_folder() const { return folder_ / "delete"; }
  void Restore() const {
    fs::copy_file(pristine(), delete_folder() / kFolderSetFileName,
                  fs::copy_options::overwrite_existing);
  }

 private:
  fs::path folder_;
};

const FullFolderSet& Data() {
  static const FullFolderSet data;
  return data;
}

void BM_PlainRead(benchmark::State& state) {
  const fs::path file = Data().file();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// What the folder list does: count, then every record's name without its fill, cut at NUL.
// The list shows nothing but the names, so its bulk read decodes nothing else.
void BM_ReadAllFolderRecords(benchmark::State& state) {
  const fs::path folder = Data().folder();
  for (auto _ : state) {
    const int count = FolderSetFile(folder).Count();
    const PackedTexts names = FolderSetFile(folder).ReadAllNames();
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(names[names.size() - 1].data());
  }
  state.counters["records"] = static_cast<double>(FolderSetFile(folder).Count());
}
BENCHMARK(BM_ReadAllFolderRecords)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  for (auto _ : state) {
    fs::copy_file(Data().file(), Data().copy(), fs::copy_options::overwrite_existing);
  }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// Deleting a record in the middle, both steps, the file restored between runs.
void BM_DeleteFolderRecord(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Data().Restore();
    state.ResumeTiming();
    if (!FolderSetFile(Data().delete_folder()).WriteScratchWithout(kMaxRecords / 2) ||
        !FolderSetFile(Data().delete_folder()).ReplaceByScratch()) {
      state.SkipWithError("delete failed");
      break;
    }
  }
  Data().Restore();
}
BENCHMARK(BM_DeleteFolderRecord)->Unit(benchmark::kMillisecond);

const bool kRatios =
    bench::AddRatio({"read-all/plain-read", "BM_ReadAllFolderRecords", "BM_PlainRead", 3.0}) &&
    // The delete writes its file through to the disk before it replaces the old one.
    bench::AddRatio(
        {"delete/plain-copy", "BM_DeleteFolderRecord", "BM_PlainCopy", 3.0, bench::Clock::kReal});

}  // namespace
}  // namespace vantro
