// Room on the target disks: which dropped items take room where, the sums against the free space
// and the question asked when a volume lacks room.
#include "drop/space_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantro {
namespace {

// Passed as the program folder in each DropState; none of the cases' names or targets lies under
// it.
constexpr char kProgramFolder[] = "E:\\Vantro";

// Drive letters are volumes, but "D:\Mount" is a volume of its own and drive Q: cannot be asked.
std::string FakeVolumeOf(const std::string& path) {
  // The path is upper-cased only for the prefix tests. That way "d:\mount\x" still counts as the
  // mount.
  std::string upper = path;
  // Subtracting 32 upper-cases ASCII letters. Every other byte, including the bytes of UTF-8 text,
  // is kept as it is.
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  // This test runs before the general drive case, so "D:\Mount\In\" yields the volume path instead
  // of "D:\". A target and a source under it then differ from plain D: items.
  if (upper.starts_with("D:\\MOUNT")) return "\\\\?\\Volume{1}\\";
  // An empty result is the "cannot be asked" answer. As a target it takes no room; as a move
  // source it counts as being on another disk.
  if (upper.starts_with("Q:")) return "";
  // As the system gives it: in the case the path has.
  return path.substr(0, 3);
}

// One row of the table: op, folder_id and folder_path make the DropState, and volumes pairs with
// names by index.
struct PlanCase {
  const char* what;
  Operation op;
  int16_t folder_id;
  std::string folder_path;
  std::vector<std::string> names;
  // Per name, the volume it takes room on ("" for none).
  std::vector<std::string> volumes;
};

// Extension rules for auto sort. The "其他" row catches extensions without a rule, so "c.jpg" goes
// to D:\Other. ".iso" goes to Q:, whose volume is "", so it takes no room.
const std::vector<ExtSortRecord> kRules = {
    {"其他", "D:\\Other"}, {".mp3", "D:\\Music"}, {".txt", "F:\\Text"}, {".iso", "Q:\\Images"}};

// The "d:\x\c.mp3" row shows that a source on D: written in lower case still counts as the
// target's disk.
const PlanCase kPlanCases[] = {
    {"a copy to another disk takes room for every item",
     Operation::kCopy,
     1,
     "D:\\Music\\",
     {"C:\\a.mp3", "C:\\Photos", "C:\\c"},
     {"D:\\", "D:\\", "D:\\"}},
    {"a copy within one disk takes room too",
     Operation::kCopy,
     1,
     "C:\\Backup\\",
     {"C:\\a.mp3", "c:\\b.txt"},
     {"C:\\", "C:\\"}},
    {"a move within one disk only renames, whatever the letters' case",
     Operation::kMove,
     1,
     "c:\\Music\\",
     {"C:\\a.mp3", "C:\\Photos\\Trip"},
     {"", ""}},
    {"a move to another disk takes room",
     Operation::kMove,
     1,
     "D:\\Music\\",
     {"C:\\a.mp3", "C:\\sub\\b.mp3"},
     {"D:\\", "D:\\"}},
    {"a move takes room only for the items from another disk",
     Operation::kMove,
     1,
     "D:\\Music\\",
     {"C:\\a.mp3", "D:\\b.mp3", "d:\\x\\c.mp3", "F:\\d"},
     {"D:\\", "", "", "D:\\"}},
    {"a folder mounted on a drive is a volume of its own",
     Operation::kMove,
     1,
     "D:\\Mount\\In\\",
     {"D:\\a.mp3", "D:\\Mount\\b.mp3"},
     {"\\\\?\\Volume{1}\\", ""}},
    {"an item whose volume cannot be told counts as from another disk",
     Operation::kMove,
     1,
     "D:\\Music\\",
     {"Q:\\a.mp3"},
     {"D:\\"}},
    {"a target whose volume cannot be told is not counted",
     Operation::kCopy,
     1,
     "Q:\\Music\\",
     {"C:\\a.mp3"},
     {""}},
    {"auto sort: each item on its own target's disk",
     Operation::kCopy,
     0,
     "",
     {"C:\\a.mp3", "C:\\b.txt", "C:\\c.jpg", "C:\\d.iso", "C:\\e.TXT"},
     {"D:\\", "F:\\", "D:\\", "", "F:\\"}},
    {"auto sort with move: items already on their target's disk take none",
     Operation::kMove,
     0,
     "",
     {"D:\\a.mp3", "D:\\b.txt", "F:\\c.txt", "C:\\d.jpg"},
     {"", "F:\\", "", "d:\\"}},
    {"delete takes no room", Operation::kDelete, 1, "D:\\Music\\", {"C:\\a.mp3"}, {""}},
    {"no operation takes no room", Operation::kNone, 1, "D:\\Music\\", {"C:\\a.mp3"}, {""}},
    {"a refused drop takes no room", Operation::kCopy, 1, "Music\\", {"C:\\a.mp3"}, {""}},
};

TEST(SpaceCheckTest, WhereItemsTakeRoom) {
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.what);
    const DropState state{c.op, c.folder_id, c.folder_path, kProgramFolder};
    // The predicate answers true for every path, so no item is turned away by it. A refused drop
    // comes only from the relative target "Music\".
    const DropPlan plan = PlanDrop(
        state, c.names, [] { return kRules; }, [](const std::string&) { return true; });
    // Each name maps to an index into space.volumes, or to kNoRoom.
    const SpacePlan space = PlanSpace(plan, c.names, FakeVolumeOf);
    ASSERT_EQ(space.volume_of_name.size(), c.names.size());
    std::vector<std::string> got;
    std::set<std::string> used;
    for (uint32_t v : space.volume_of_name) {
      // Indexes are turned back into volume strings so that rows can be compared as text.
      got.push_back(v == SpacePlan::kNoRoom ? "" : space.volumes.at(v));
      if (v != SpacePlan::kNoRoom) used.insert(space.volumes.at(v));
    }
    EXPECT_EQ(got, c.volumes);
    // Each volume once, and only volumes some item takes room on.
    EXPECT_EQ(used.size(), space.volumes.size());
    EXPECT_EQ(space.any(), !used.empty());
  }
}

TEST(SpaceCheckTest, VolumesAskedOncePerTargetAndPerSourceFolder) {
  std::vector<std::string> names;
  // 1000 names share one folder; then comes a second folder, then the first folder again.
  for (int i = 0; i < 1000; ++i) names.push_back("C:\\photos\\" + std::to_string(i) + ".jpg");
  names.push_back("C:\\other\\x.jpg");
  names.push_back("C:\\photos\\last.jpg");
  const DropState state{Operation::kMove, 1, "D:\\Pictures\\", kProgramFolder};
  const DropPlan plan = PlanDrop(
      state, names, [] { return kRules; }, [](const std::string&) { return true; });
  std::map<std::string, int> asked;
  const SpacePlan space = PlanSpace(plan, names, [&](const std::string& path) {
    ++asked[path];
    return FakeVolumeOf(path);
  });
  // "C:\photos" is asked once even though "last.jpg" follows "C:\other". Answers are kept per
  // source folder, not only for the previous one. Folders are asked without their trailing
  // backslash, as FolderOf gives them.
  EXPECT_EQ(asked, (std::map<std::string, int>{
                       {"D:\\Pictures\\", 1}, {"C:\\photos", 1}, {"C:\\other", 1}}));
  // Every item moves from C: to D:, so the target's volume is the only one that takes room.
  EXPECT_EQ(space.volumes, std::vector<std::string>{"D:\\"});
}

TEST(SpaceCheckTest, FolderOfAPath) {
  const struct {
    const char* path;
    const char* folder;
  } kCases[] = {
      {"C:\\a\\b.txt", "C:\\a"}, {"C:\\a\\b\\", "C:\\a"},
      {"C:\\a", "C:\\"},         {"C:\\", "C:\\"},
      {"C:/a/b", "C:/a"},        {"\\\\server\\share\\x", "\\\\server\\share"},
      {"name.txt", "name.txt"},  {"", ""},
  };
  // A trailing separator is dropped before the cut, a root stays itself, and forward slashes work
  // too. A UNC path keeps its share, and a bare name or an empty string comes back unchanged.
  for (const auto& c : kCases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(SpaceCheckTest, SameVolume) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } kCases[] = {
      {"C:\\", "c:\\", true},
      {"C:\\", "C:", true},
      {"\\\\?\\Volume{AB}\\", "\\\\?\\volume{ab}\\", true},
      {"C:\\", "D:\\", false},
      {"C:\\Mount\\", "C:\\", false},
      {"", "", true},
  };
  // Case is ignored and the trailing backslash is optional ("C:" matches "C:\"). A mount folder
  // differs from its drive's root, and two empty strings count as the same volume.
  for (const auto& c : kCases) EXPECT_EQ(SameVolume(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(SpaceCheckTest, ShortfallsWhereFreeIsLessThanNeeded) {
  const std::vector<std::string> volumes = {"C:\\", "D:\\", "E:\\", "F:\\", "G:\\"};
  // E: has no known free space (nullopt); F: has none at all.
  const std::map<std::string, std::optional<uint64_t>> free = {
      {"C:\\", 100}, {"D:\\", 100}, {"E:\\", std::nullopt}, {"F:\\", 0}, {"G:\\", 5}};
  const auto free_of = [&](const std::string& v) { return free.at(v); };
  // In the first row, 100 needed against 100 free fits, and E:'s 1000 is not reported because its
  // free space is unknown. The last row reports UINT64_MAX against 100, 1 against 0 and 6 against
  // 5, in the order of volumes.
  const struct {
    std::vector<uint64_t> needed;
    std::vector<Shortfall> shortfalls;
  } kCases[] = {
      {{100, 99, 1000, 0, 5}, {}},  // exactly the free bytes fit; nothing needs no room
      {{101, 100, 5, 0, 0}, {{"C:\\", 101, 100}}},
      {{UINT64_MAX, 0, UINT64_MAX, 1, 6},
       {{"C:\\", UINT64_MAX, 100}, {"F:\\", 1, 0}, {"G:\\", 6, 5}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(FindShortfalls(volumes, c.needed, free_of), c.shortfalls);
}

TEST(SpaceCheckTest, AddSaturatingKeepsTheLargestValue) {
  // Sums that would pass UINT64_MAX stop at UINT64_MAX instead of wrapping around to small values.
  EXPECT_EQ(AddSaturating(1, 2), 3u);
  EXPECT_EQ(AddSaturating(UINT64_MAX - 1, 1), UINT64_MAX);
  EXPECT_EQ(AddSaturating(UINT64_MAX - 1, 2), UINT64_MAX);
  EXPECT_EQ(AddSaturating(UINT64_MAX, UINT64_MAX), UINT64_MAX);
}

// With one shortfall no volume is named. With several, each line starts with its volume.
TEST(SpaceCheckTest, QuestionNamesNeededAndFree) {
  const struct {
    std::vector<Shortfall> shortfalls;
    const char* text;
  } kCases[] = {
      {{{"D:\\", 1288490189ULL, 314572800ULL}},
       "目标磁盘空间不足……是否继续？\n需要 1.20GB，可用 300MB。"},
      {{{"D:\\", 2048, 512}}, "目标磁盘空间不足……是否继续？\n需要 2KB，可用 0.5KB。"},
      // Alike at the label's precision: the bytes follow.
      {{{"D:\\", 13254788096ULL, 13254788000ULL}},
       "目标磁盘空间不足……是否继续？\n需要 12.34GB（13254788096 字节），可用 12.34GB（13254788000 "
       "字节）。"},
      {{{"D:\\", 1073741824ULL, 0}, {"\\\\nas\\share\\", 157286400ULL, 104857600ULL}},
       "目标磁盘空间不足……是否继续？\nD:\\ 需要 1GB，可用 0KB。\n\\\\nas\\share\\ 需要 150MB，可用 "
       "100MB。"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NoRoomQuestion(c.shortfalls), c.text);
}

TEST(SpaceCheckTest, CountProgressText) {
  EXPECT_EQ(CountProgressText(0, 0), "已统计 0 个文件，共 0KB");
  // Zero bytes read "0KB", and 13254788096 bytes read "12.34GB", as in the room question.
  EXPECT_EQ(CountProgressText(12345, 13254788096ULL), "已统计 12345 个文件，共 12.34GB");
}

}  // namespace
}  // namespace vantro
