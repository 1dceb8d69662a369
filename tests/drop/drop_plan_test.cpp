// The plan of a drop: which shell requests, in which order, with which names, targets, flags
// and folders to create, and where the current folder path ends.
#include "drop/drop_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/text_fields.h"

namespace vantro {
namespace {

// The program folder whose drive a leading "\\" path is resolved onto, e.g. "\\Music\" becomes
// "E:\Music\", and where the default word "Default" puts its 其他 folder.
constexpr char kProgramFolder[] = "E:\\Vantro";

using Rules = std::vector<ExtSortRecord>;

// The usual rules: .mp3 -> D:\Music, .txt -> D:\Text, default D:\Other.
const Rules kRules = {{"其他****", "D:\\Other"}, {".mp3****", "D:\\Music"}, {".txt", "D:\\Text"}};

// One drop: the state and names passed to PlanDrop, the rules its reader returns, the folders its
// folder test says exist, and the plan expected back.
struct Case {
  const char* what;
  Operation op;
  // 0 sorts each name by the rules; any other id sends all names to current_path.
  int16_t folder_id;
  std::string current_path;
  std::vector<std::string> names;
  Rules rules;
  // Compared as exact strings, so "D:\Other" here does not count for a target spelled "d:\other\".
  std::set<std::string> existing;  // folders that exist
  // Each request as "code flags name|name -> target", plus " + folder folder" for the folders
  // created before the first request to that target.
  std::vector<std::string> requests;
  // The plan's current_folder_path afterwards: in auto sort the target of the last name planned,
  // and on refusal the path as it was.
  std::string final_path;
  bool refused = false;
  // Whether the rule reader must be called, and then exactly once.
  bool reads_rules = false;
};

// Renders a plan in Case::requests form: per request the func and flags, the names from first to
// first+count-1 joined by "|", the target path, and that target's folders to create on its first
// request; the set-aside indices close the text, e.g. "2 64 C:\a.mp3|C:\b.mp3 -> D:\Music\".
std::string Describe(const DropPlan& plan, const std::vector<std::string>& names) {
  std::string out;
  // Targets already printed, so a target's folders are listed on its first request only.
  std::set<size_t> seen;
  for (const ShellRequest& r : plan.requests) {
    // func and flags belong to the whole plan, so every line repeats them.
    out += std::to_string(plan.func) + " " + std::to_string(plan.flags) + " ";
    for (size_t i = r.first; i < r.first + r.count; ++i) {
      out += (i == r.first ? "" : "|") + names.at(i);
    }
    const DropTarget& target = plan.targets.at(r.target);
    out += " -> " + target.path;
    if (seen.insert(r.target).second && !target.folders_to_create.empty()) {
      out += " +";
      for (const std::string& f : target.folders_to_create) out += " " + f;
    }
    out += "\n";
  }
  // too_long holds indices into names of the names left out.
  if (!plan.too_long.empty()) {
    out += "too long:";
    for (uint32_t i : plan.too_long) out += " " + std::to_string(i);
    out += "\n";
  }
  return out;
}

// Names right at the shell's limit (kShellPathLimit) and one past it, in UTF-16 units: an emoji
// counts two.
const std::string kName259 = "C:\\d\\" + std::string(254, 'x');
// The prefix "C:\d\" is 5 units, so kName259 is 259 units and kName260 is 260, one past the limit.
const std::string kName260 = "C:\\d\\" + std::string(255, 'x');
// Each emoji is 4 UTF-8 bytes but 2 UTF-16 units, so the byte length does not give the shell's
// count.
std::string Emoji(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\xF0\x9F\x98\x80";
  return s;
}
// 5 units plus 127 emoji at 2 each is 259, within the limit; kEmoji261 is 5 + 128 × 2 = 261.
const std::string kEmoji259 = "C:\\e\\" + Emoji(127);
const std::string kEmoji261 = "C:\\e\\" + Emoji(128);
// A target of 244 characters: names whose last part is up to 15 characters arrive within it.
const std::string kDeepTarget = "D:\\" + std::string(240, 'y') + "\\";

// Worked by the limit: in the too-long row, indices 3 and 4 are set aside and the rest split into
// requests for 0 to 2 and for 5; kDeepTarget's 244 units plus "nnnnnnnnnnn.txt" (15) make 259 and
// pass, while the 16-unit name makes 260 and is set aside; delete ignores the target, so there
// only kName260 is left out. A target that must be created gains a trailing backslash ("D:\Gone"
// becomes "D:\Gone\"), and one that exists keeps its stored form.
const Case kCases[] = {
    {"three files copied into an existing folder: one request",
     Operation::kCopy,
     3,
     "D:\\Music\\",
     {"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"},
     {},
     {"D:\\Music\\"},
     {"2 64 C:\\a.mp3|C:\\b.mp3|C:\\c.mp3 -> D:\\Music\\"},
     "D:\\Music\\"},
    {"move uses the move code",
     Operation::kMove,
     1,
     "D:\\Music\\",
     {"C:\\a.mp3"},
     {},
     {"D:\\Music\\"},
     {"1 64 C:\\a.mp3 -> D:\\Music\\"},
     "D:\\Music\\"},
    {"a file and a folder deleted together without a question",
     Operation::kDelete,
     2,
     "D:\\Music\\",
     {"C:\\a.txt", "C:\\Photos"},
     {},
     {"D:\\Music\\"},
     {"3 16464 C:\\a.txt|C:\\Photos -> D:\\Music\\"},
     "D:\\Music\\"},
    {"a missing nested target is created level by level first",
     Operation::kCopy,
     1,
     "D:\\New\\Sub\\",
     {"C:\\a.txt"},
     {},
     {},
     {"2 64 C:\\a.txt -> D:\\New\\Sub\\ + D:\\New\\ D:\\New\\Sub\\"},
     "D:\\New\\Sub\\"},
    {"a stored path on the program's drive is resolved and kept resolved",
     Operation::kCopy,
     1,
     "\\\\Music\\",
     {"C:\\a.txt"},
     {},
     {},
     {"2 64 C:\\a.txt -> E:\\Music\\ + E:\\Music\\"},
     "E:\\Music\\"},
    {"a missing target is created for delete too",
     Operation::kDelete,
     1,
     "D:\\Gone",
     {"C:\\a.txt"},
     {},
     {},
     {"3 16464 C:\\a.txt -> D:\\Gone\\ + D:\\Gone\\"},
     "D:\\Gone\\"},
    {"delete with an empty path (auto sort since start-up) works, rules unread",
     Operation::kDelete,
     0,
     "",
     {"C:\\a.mp3", "C:\\b"},
     kRules,
     {},
     {"3 16464 C:\\a.mp3|C:\\b -> "},
     ""},
    {"a Chinese name reaches the shell whole",
     Operation::kCopy,
     1,
     "D:\\文档\\",
     {"C:\\文件\\报告.doc"},
     {},
     {"D:\\文档\\"},
     {"2 64 C:\\文件\\报告.doc -> D:\\文档\\"},
     "D:\\文档\\"},
    {"no operation: nothing at all, not even a folder",
     Operation::kNone,
     1,
     "D:\\New\\",
     {"C:\\a.txt"},
     {},
     {},
     {},
     "D:\\New\\"},
    {"no operation in auto sort: the rules are not read",
     Operation::kNone,
     0,
     "",
     {"C:\\a.txt"},
     kRules,
     {},
     {},
     ""},
    {"auto sort: one request per file in drop order, default created in lower case",
     Operation::kMove,
     0,
     "",
     {"C:\\song.MP3", "C:\\note.txt", "C:\\pic.jpg"},
     kRules,
     {"D:\\Music", "D:\\Text"},
     {"1 64 C:\\song.MP3 -> D:\\Music", "1 64 C:\\note.txt -> D:\\Text",
      "1 64 C:\\pic.jpg -> d:\\other\\ + d:\\other\\"},
     "d:\\other\\",
     false,
     true},
    {"auto sort copies with undo only",
     Operation::kCopy,
     0,
     "x",
     {"C:\\note.TXT"},
     kRules,
     {"D:\\Text"},
     {"2 64 C:\\note.TXT -> D:\\Text"},
     "D:\\Text",
     false,
     true},
    {"two rules for one extension: the lower record number wins, in any case",
     Operation::kCopy,
     0,
     "",
     {"C:\\a.mp3"},
     {{"其他", "D:\\Other"},
      {".txt", "D:\\Text"},
      {".MP3****", "D:\\First"},
      {".mp3", "D:\\Second"}},
     {"D:\\First"},
     {"2 64 C:\\a.mp3 -> D:\\First"},
     "D:\\First",
     false,
     true},
    {"record 1's extension never matches",
     Operation::kCopy,
     0,
     "",
     {"C:\\a.mp3"},
     {{".mp3", "D:\\Other"}},
     {"d:\\other"},
     {"2 64 C:\\a.mp3 -> d:\\other"},
     "d:\\other",
     false,
     true},
    {"only the default rule: every file goes there",
     Operation::kMove,
     0,
     "",
     {"C:\\a.mp3", "C:\\b.txt"},
     {{"其他", "D:\\Other\\"}},
     {"d:\\other\\"},
     {"1 64 C:\\a.mp3 -> d:\\other\\", "1 64 C:\\b.txt -> d:\\other\\"},
     "d:\\other\\",
     false,
     true},
    {"no extension, or a dot only in a folder name: the default",
     Operation::kMove,
     0,
     "",
     {"C:\\README", "C:\\Tools 1.5\\README", "C:\\a.tar.gz"},
     {{"其他", "D:\\Other"}, {".tar.gz", "D:\\Tar"}, {".5", "D:\\Five"}, {".gz", "D:\\Gz"}},
     {"d:\\other", "D:\\Gz"},
     {"1 64 C:\\README -> d:\\other", "1 64 C:\\Tools 1.5\\README -> d:\\other",
      "1 64 C:\\a.tar.gz -> D:\\Gz"},
     "D:\\Gz",
     false,
     true},
    {"a missing rule folder is created once for all its files, on the program's drive",
     Operation::kCopy,
     0,
     "",
     {"C:\\1.mp3", "C:\\2.mp3"},
     {{"其他", "D:\\Other"}, {".mp3", "\\\\音乐\\新"}},
     {},
     {"2 64 C:\\1.mp3 -> E:\\音乐\\新\\ + E:\\音乐\\ E:\\音乐\\新\\",
      "2 64 C:\\2.mp3 -> E:\\音乐\\新\\"},
     "E:\\音乐\\新\\",
     false,
     true},
    {"extensions short and long, names short and long, all ignore case",
     Operation::kCopy,
     0,
     "",
     {"a.MP3", "C:\\x.ABCDEF", "C:\\x.AbcdefG", "C:\\long name.Mp3"},
     {{"其他", "D:\\Other"}, {".mp3", "D:\\M"}, {".abcdef", "D:\\Six"}, {".abcdefg", "D:\\Seven"}},
     {"D:\\M", "D:\\Six", "D:\\Seven"},
     {"2 64 a.MP3 -> D:\\M", "2 64 C:\\x.ABCDEF -> D:\\Six", "2 64 C:\\x.AbcdefG -> D:\\Seven",
      "2 64 C:\\long name.Mp3 -> D:\\M"},
     "D:\\M",
     false,
     true},
    {"the default word Default is the folder 其他 in the program folder",
     Operation::kMove,
     0,
     "",
     {"C:\\a.bin"},
     {{"其他", "Default"}},
     {},  // 其他 is not there yet: made on first use
     {"1 64 C:\\a.bin -> E:\\Vantro\\其他\\ + E:\\Vantro\\ E:\\Vantro\\其他\\"},
     "E:\\Vantro\\其他\\",
     false,
     true},
    {"letters outside ASCII match in any case, and the default keeps its CJK",
     Operation::kMove,
     0,
     "",
     {"C:\\a.ДОК", "C:\\b.ÄÖ"},
     {{"其他", "D:\\Ärger\\其他"}, {".док", "D:\\Док"}},
     {"D:\\Док", "d:\\ärger\\其他"},
     {"1 64 C:\\a.ДОК -> D:\\Док", "1 64 C:\\b.ÄÖ -> d:\\ärger\\其他"},
     "d:\\ärger\\其他",
     false,
     true},
    {"an empty rules file refuses the drop: nothing moves, the path stays",
     Operation::kMove,
     0,
     "D:\\Before",
     {"C:\\a.mp3"},
     {},
     {},
     {},
     "D:\\Before",
     true,
     true},
    {"an empty default that a file needs refuses the whole drop",
     Operation::kMove,
     0,
     "",
     {"C:\\a.mp3", "C:\\b.doc"},
     {{"其他", "****"}, {".mp3", "D:\\M"}},
     {"D:\\M"},
     {},
     "",
     true,
     true},
    {"a stored \\\\Music\\ is resolved to the program's drive before it is looked for",
     Operation::kCopy,
     1,
     "\\\\Music\\",
     {"C:\\a.mp3"},
     {},
     {"E:\\Music\\"},
     {"2 64 C:\\a.mp3 -> E:\\Music\\"},
     "E:\\Music\\"},
    {"a stored \\\\x\\y is the program's drive too, never the network",
     Operation::kCopy,
     1,
     "\\\\x\\y",
     {"C:\\a.mp3"},
     {},
     {},
     {"2 64 C:\\a.mp3 -> E:\\x\\y\\ + E:\\x\\ E:\\x\\y\\"},
     "E:\\x\\y\\"},
    {"a stored \\Music\\ (one backslash) names no folder of its own: refused",
     Operation::kCopy,
     1,
     "\\Music\\",
     {"C:\\a.mp3"},
     {},
     {},
     {},
     "\\Music\\",
     true},
    {"a folder whose path is empty (cut at a NUL) refuses the drop",
     Operation::kMove,
     2,
     "",
     {"C:\\a.mp3"},
     {},
     {},
     {},
     "",
     true},
    {"a relative folder path refuses the drop",
     Operation::kCopy,
     2,
     "Music\\",
     {"C:\\a.mp3"},
     {},
     {},
     {},
     "Music\\",
     true},
    {"a drive-relative folder path refuses the drop",
     Operation::kCopy,
     2,
     "D:Music",
     {"C:\\a.mp3"},
     {},
     {},
     {},
     "D:Music",
     true},
    {"delete with a relative path passes no target and creates nothing",
     Operation::kDelete,
     2,
     "Music\\",
     {"C:\\a.mp3"},
     {},
     {},
     {"3 16464 C:\\a.mp3 -> "},
     ""},
    {"a rule whose path is empty refuses the drop before anything moves",
     Operation::kMove,
     0,
     "",
     {"C:\\a.txt", "C:\\b.mp3"},
     {{"其他", "D:\\Other"}, {".mp3", ""}},
     {"D:\\Other"},
     {},
     "",
     true,
     true},
    {"a relative rule path refuses the drop",
     Operation::kCopy,
     0,
     "",
     {"C:\\b.mp3"},
     {{"其他", "D:\\Other"}, {".mp3", "music"}},
     {},
     {},
     "",
     true,
     true},
    {"names too long for the shell are set aside, the rest split around them",
     Operation::kCopy,
     1,
     "D:\\M\\",
     {"C:\\a.txt", kName259, kEmoji259, kName260, kEmoji261, "C:\\b.txt"},
     {},
     {"D:\\M\\"},
     {"2 64 C:\\a.txt|" + kName259 + "|" + kEmoji259 + " -> D:\\M\\", "2 64 C:\\b.txt -> D:\\M\\",
      "too long: 3 4"},
     "D:\\M\\"},
    {"a short name that would arrive at too long a path is set aside",
     Operation::kMove,
     1,
     kDeepTarget,
     {"C:\\" + std::string(11, 'n') + ".txt", "C:\\" + std::string(12, 'n') + ".txt"},
     {},
     {kDeepTarget},
     {"1 64 C:\\" + std::string(11, 'n') + ".txt -> " + kDeepTarget, "too long: 1"},
     kDeepTarget},
    {"delete looks at the name alone",
     Operation::kDelete,
     1,
     kDeepTarget,
     {kName260, kName259},
     {},
     {kDeepTarget},
     {"3 16464 " + kName259 + " -> " + kDeepTarget, "too long: 0"},
     kDeepTarget},
    {"auto sort ends at the target of the last name that goes",
     Operation::kMove,
     0,
     "",
     {"C:\\a.txt", "C:\\b.mp3", kName260 + ".txt"},
     kRules,
     {"D:\\Text", "D:\\Music"},
     {"1 64 C:\\a.txt -> D:\\Text", "1 64 C:\\b.mp3 -> D:\\Music", "too long: 2"},
     "D:\\Music",
     false,
     true},
    {"auto sort with no name short enough keeps the current folder path",
     Operation::kCopy,
     0,
     "",
     {kName260 + ".mp3"},
     kRules,
     {"D:\\Music"},
     {"too long: 0"},
     "",
     false,
     true},
    {"an empty default that no file needs does not matter",
     Operation::kMove,
     0,
     "",
     {"C:\\a.mp3"},
     {{"其他", ""}, {".mp3", "D:\\M"}},
     {"D:\\M"},
     {"1 64 C:\\a.mp3 -> D:\\M"},
     "D:\\M",
     false,
     true},
};

// Each case runs PlanDrop with a reader that counts its calls and strips stars, and a folder test
// that answers from existing. In auto sort the expected plans have one request per file in drop
// order even when targets repeat; a fixed folder gets one request per unbroken run of names.
TEST(DropPlanTest, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    int rule_reads = 0;
    std::set<std::string> tested;
    const DropPlan plan = PlanDrop(
        DropState{c.op, c.folder_id, c.current_path, kProgramFolder}, c.names,
        [&] {
          // As the rules file gives them: every "*" of the fill removed.
          ++rule_reads;
          // Stripping every "*" mimics the rules file, so "其他****" is 其他 and a default stored as
          // "****" turns empty, which one refusal case relies on.
          Rules rules = c.rules;
          for (ExtSortRecord& r : rules) r = {StripStars(r.ExtName), StripStars(r.ExtPath)};
          return rules;
        },
        [&](const std::string& path) {
          // Each path may be asked about once: two files bound for one missing folder must share
          // one check, and that folder's levels are listed once.
          EXPECT_TRUE(tested.insert(path).second) << "asked twice about " << path;
          return c.existing.count(path) > 0;
        });
    std::string expected;
    for (const std::string& r : c.requests) expected += r + "\n";
    // The whole text is compared, so request order, grouping, targets, folders and set-aside
    // indices must all match.
    EXPECT_EQ(Describe(plan, c.names), expected);
    EXPECT_EQ(plan.current_folder_path, c.final_path);
    EXPECT_EQ(plan.refused, c.refused);
    // Rules are read once for a sorted copy or move, and not at all for a fixed folder, a delete
    // or no operation.
    EXPECT_EQ(rule_reads, c.reads_rules ? 1 : 0);
  }
}

// ExtensionOf takes everything from the last dot, even past a backslash, so "C:\Tools 1.5\README"
// gives ".5\README", which matches no rule such as ".5"; a name without a dot gives empty, and a
// final dot gives ".".
TEST(DropPlanTest, ExtensionAndLowerCase) {
  EXPECT_EQ(ExtensionOf("C:\\Music\\song.MP3"), ".MP3");
  EXPECT_EQ(ExtensionOf("a.tar.gz"), ".gz");
  EXPECT_EQ(ExtensionOf("C:\\Tools 1.5\\README"), ".5\\README");
  EXPECT_EQ(ExtensionOf("C:\\README"), "");
  EXPECT_EQ(ExtensionOf("C:\\dot."), ".");
  // LowerCase lowers ASCII and the Latin, Greek, Cyrillic and fullwidth capitals shown, and leaves
  // "×", the CJK and a lone \xFF byte as they are.
  EXPECT_EQ(LowerCase("D:\\ABC\\ÀÞ×ĀĹŸΆΣЁЯＡＺ报告\xFF"), "d:\\abc\\àþ×āĺÿάσёяａｚ报告\xFF");
}

TEST(DropPlanTest, ManyFilesToAFolderAreOneRequest) {
  // 40000 names to one existing folder stay one request, so no count limit splits a request; the
  // rule reader is nullptr, which a fixed-folder drop never calls.
  const std::vector<std::string> names(40000, "C:\\a.txt");
  const DropPlan plan = PlanDrop(DropState{Operation::kMove, 1, "D:\\M\\", kProgramFolder}, names,
                                 nullptr, [](const std::string&) { return true; });
  ASSERT_EQ(plan.requests.size(), 1u);
  EXPECT_EQ(plan.requests[0].first, 0u);
  EXPECT_EQ(plan.requests[0].count, 40000u);
}

}  // namespace
}  // namespace vantro
