// The undo record as stored (round trip, and every broken form meaning "nothing to undo"), the
// undo plan from the disk as it is now, and the message naming what was left alone.
#include "drop/undo_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "util/data_test_util.h"

namespace vantro {
namespace {

// Covers every UndoKind, a zero stamp, a size of UINT64_MAX, items without a stamp, Chinese names
// and a space in a path. The fifth field is the folder flag.
UndoRecord SampleRecord() {
  UndoRecord r;
  r.time = 133512345678901234ull;
  r.items = {
      {UndoKind::kCopy, "C:\\a\\报告.doc", "D:\\b\\报告.doc", false, false,
       FileStamp{1234, 133512345600000000ull}},
      {UndoKind::kMove, "C:\\a\\图片", "D:\\b\\图片", true, true, std::nullopt},
      {UndoKind::kRecycle, "C:\\a\\旧.txt", "", false, false, FileStamp{0, 0}},
      {UndoKind::kCopy, "C:\\a\\b c.txt", "E:\\sorted\\b c.txt", true, false,
       FileStamp{18446744073709551615ull, 1}},
      {UndoKind::kMadeFolder, "E:\\sorted", "", false, true, std::nullopt},
  };
  return r;
}

TEST(UndoRecordTest, RoundTripKeepsEveryField) {
  const UndoRecord r = SampleRecord();
  const std::string stored = FormatUndoRecord(r);
  // The header is 14 bytes: the magic word, a tab, version 1 and CR LF. The record ends with "end"
  // and CR LF.
  EXPECT_EQ(stored.substr(0, 14), "VantroUndo\t1\r\n");
  EXPECT_EQ(stored.substr(stored.size() - 5), "end\r\n");
  const auto back = ParseUndoRecord(stored);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, r);
  // Plain line feeds read the same.
  std::string lf;
  // Dropping every '\r' gives the LF-only form. No path in the sample contains '\r', so only line
  // ends change.
  for (char c : stored) {
    if (c != '\r') lf.push_back(c);
  }
  EXPECT_EQ(ParseUndoRecord(lf), r);
  // An empty record too.
  EXPECT_EQ(ParseUndoRecord(FormatUndoRecord(UndoRecord{})), UndoRecord{});
}

TEST(UndoRecordTest, ItemsNoLineCanHoldAreLeftOut) {
  UndoRecord r = SampleRecord();
  // A tab, NUL, LF or CR inside a path makes that item's line unwritable. Items 0, 1, 2 and 4 are
  // dropped, only item 3 survives, and the record still parses.
  r.items[0].source = "C:\\a\tb";
  // The explicit length 6 keeps the embedded NUL, which a plain char* constructor would stop at.
  r.items[1].target = std::string("D:\\x\0y", 6);
  r.items[2].source = "C:\\line\nbreak";
  r.items[4].source = "E:\\so\rrted";
  const auto back = ParseUndoRecord(FormatUndoRecord(r));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->items.size(), 1u);
  EXPECT_EQ(back->items[0], r.items[3]);
}

TEST(UndoRecordTest, BrokenInputMeansNothingToUndo) {
  const std::string good = FormatUndoRecord(SampleRecord());
  // Fields are kind, new/old, file/folder, two stamp numbers, source and target.
  const std::string item = "copy\tnew\tfile\t1\t2\tC:\\a.txt\tD:\\a.txt\r\n";
  auto with_item = [](const std::string& line) {
    // A minimal record that declares exactly one item, so each entry below differs from a good
    // record only in its item line.
    return "VantroUndo\t1\r\ntime\t5\r\nitems\t1\r\n" + line + "end\r\n";
  };
  // The unchanged item parses, so every with_item failure below comes from the single field that
  // was altered.
  ASSERT_TRUE(ParseUndoRecord(with_item(item)).has_value());
  // Rejected forms: a wrong version, the magic word in lower case, a negative time or one past 64
  // bits, an item count that differs from the lines either way, no final line break, or text after
  // "end". Time and items may not swap places, and "Items" may not be capitalized.
  const std::vector<std::string> broken = {
      "",
      "VantroUndo\t1",
      "VantroUndo\t2\r\ntime\t5\r\nitems\t0\r\nend\r\n",
      "vantroundo\t1\r\ntime\t5\r\nitems\t0\r\nend\r\n",
      "VantroUndo\t1\r\ntime\t-5\r\nitems\t0\r\nend\r\n",
      "VantroUndo\t1\r\ntime\t99999999999999999999\r\nitems\t0\r\nend\r\n",
      "VantroUndo\t1\r\ntime\t5\r\nitems\t2\r\n" + item + "end\r\n",
      "VantroUndo\t1\r\ntime\t5\r\nitems\t0\r\n" + item + "end\r\n",
      "VantroUndo\t1\r\ntime\t5\r\nitems\t18446744073709551615\r\nend\r\n",
      "VantroUndo\t1\r\ntime\t5\r\nitems\t0\r\nend",
      "VantroUndo\t1\r\ntime\t5\r\nitems\t0\r\nend\r\nmore\r\n",
      "VantroUndo\t1\r\nitems\t0\r\ntime\t5\r\nend\r\n",
      with_item("erase\tnew\tfile\t1\t2\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("copy\tmaybe\tfile\t1\t2\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("copy\tnew\tlink\t1\t2\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("copy\tnew\tfile\t1\t-\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("copy\tnew\tfile\t+1\t2\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("copy\tnew\tfolder\t1\t2\tC:\\a\tD:\\a\r\n"),
      with_item("copy\tnew\tfile\t1\t2\t\tD:\\a.txt\r\n"),
      with_item("copy\tnew\tfile\t1\t2\tC:\\a.txt\t\r\n"),
      with_item("recycle\tnew\tfile\t1\t2\tC:\\a.txt\tD:\\a.txt\r\n"),
      with_item("made\tnew\tfolder\t-\t-\tD:\\a\tD:\\b\r\n"),
      with_item("made\tnew\tfile\t-\t-\tD:\\a\t\r\n"),
      with_item("made\told\tfolder\t-\t-\tD:\\a\t\r\n"),
      with_item("copy\tnew\tfile\t1\t2\tC:\\a.txt\r\n"),
      with_item("copy\tnew\tfile\t1\t2\tC:\\a.txt\tD:\\a.txt\textra\r\n"),
      with_item("copy\tnew\tfile\t1\t2\tC:\\\xFF.txt\tD:\\a.txt\r\n"),
      with_item(std::string("copy\tnew\tfile\t1\t2\tC:\\a.txt\tD:\\a\0.txt\r\n", 38)),
      with_item("copy\tnew\tfile\t1\t2\tC:\\a\r.txt\tD:\\a.txt\r\n"),
      good.substr(0, good.size() / 2),
      good.substr(0, good.size() - 2),
      testing::Bytes({0xEF, 0xBB, 0xBF}) + good,
      std::string(good).replace(good.find("items"), 5, "Items"),
  };
  for (const std::string& bytes : broken) {
    EXPECT_FALSE(ParseUndoRecord(bytes).has_value()) << testing::Repeat(bytes, 1);
  }
}

// Undo acts on full paths only: one path that is not voids the whole record, good items and all.
TEST(UndoRecordTest, OnlyFullPathsAreTaken) {
  struct Case {
    UndoKind kind;
    const char* source;
    const char* target;
    bool taken;
  };
  // Full paths are a single letter, a colon and a separator (either slash), or
  // "\\server\share\...". The drive root "D:\" passes, while "D:", drive-relative "C:a\x", "\a"
  // and a UNC path without both server and share fail.
  const Case kCases[] = {
      {UndoKind::kCopy, "C:\\a\\x.doc", "D:\\b\\x.doc", true},
      {UndoKind::kCopy, "c:/a/x.doc", "D:/b\\x.doc", true},
      {UndoKind::kMove, "\\\\server\\share\\x.doc", "D:\\x.doc", true},
      {UndoKind::kMove, "C:\\x.doc", "\\\\nas\\音乐\\x.doc", true},
      {UndoKind::kRecycle, "Z:\\旧.txt", "", true},
      {UndoKind::kMadeFolder, "D:\\", "", true},
      {UndoKind::kCopy, "C;\\a\\x.doc", "D:\\b\\x.doc", false},
      {UndoKind::kCopy, "C:\\a\\x.doc", "D;\\b\\x.doc", false},
      {UndoKind::kCopy, "a\\x.doc", "D:\\x.doc", false},
      {UndoKind::kCopy, ".\\x.doc", "D:\\x.doc", false},
      {UndoKind::kMove, "\\a\\x.doc", "D:\\x.doc", false},  // the current drive's root
      {UndoKind::kMove, "C:a\\x.doc", "D:\\x.doc", false},  // the current folder of C:
      {UndoKind::kMove, "C:\\x.doc", "D:", false},
      {UndoKind::kMove, "1:\\x.doc", "D:\\x.doc", false},
      {UndoKind::kMove, "CD:\\x.doc", "D:\\x.doc", false},
      {UndoKind::kMove, "\\\\server", "D:\\x.doc", false},
      {UndoKind::kMove, "\\\\server\\", "D:\\x.doc", false},
      {UndoKind::kMove, "\\\\\\share\\x.doc", "D:\\x.doc", false},
      {UndoKind::kRecycle, "C;\\旧.txt", "", false},
      {UndoKind::kMadeFolder, "sorted\\", "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    UndoRecord r = SampleRecord();
    const bool folder = c.kind == UndoKind::kMadeFolder;
    // Folder items carry no stamp and others get {1, 2}. The case is added to the whole sample, so
    // a rejected path voids the sample's good items as well.
    r.items.push_back({c.kind, c.source, c.target, false, folder,
                       folder ? std::nullopt : std::optional<FileStamp>(FileStamp{1, 2})});
    const auto back = ParseUndoRecord(FormatUndoRecord(r));
    if (c.taken) {
      EXPECT_EQ(back, r);
    } else {
      EXPECT_FALSE(back.has_value());
    }
  }
}

// A disk of paths with what is at each.
struct Disk {
  std::map<std::string, PathInfo> at;
  // The lambda captures this, so the Disk must outlive the lookup. In each test it is used only
  // while the Disk is in scope.
  PathLookup lookup() const {
    return [this](const std::string& path) -> std::optional<PathInfo> {
      const auto it = at.find(path);
      // A path not in the map means nothing is there.
      if (it == at.end()) return std::nullopt;
      return it->second;
    };
  }
};

PathInfo File(uint64_t size, uint64_t time) {
  return PathInfo{false, FileStamp{size, time}};
}
PathInfo Folder() {
  return PathInfo{true, {}};
}

TEST(UndoPlanTest, EachKindFromTheDiskAsItIsNow) {
  const FileStamp stamp{10, 20};
  struct Case {
    const char* what;
    UndoItem item;
    std::map<std::string, PathInfo> disk;
    std::vector<UndoStep> steps;
    std::vector<UndoSkip> skipped;
  };
  // Short paths do here, because PlanUndo gets the record directly and meets the disk only through
  // the lookup.
  const UndoItem copy{UndoKind::kCopy, "S\\a", "T\\a", false, false, stamp};
  UndoItem copy_over = copy;
  copy_over.existed_before = true;
  const UndoItem move{UndoKind::kMove, "S\\a", "T\\a", false, false, stamp};
  UndoItem move_over = move;
  move_over.existed_before = true;
  const UndoItem move_folder{UndoKind::kMove, "S\\d", "T\\d", false, true, std::nullopt};
  const UndoItem recycle{UndoKind::kRecycle, "S\\a", "", false, false, stamp};
  // A copy goes to the bin only while its target still has the stamp {10, 20}; size 11, time 21 or
  // a folder mean kChanged, and a copy over an older file is kept. A move goes back even over an
  // older file, unless its source place is taken. A missing target is kGone before the source
  // place is looked at.
  const std::vector<Case> cases = {
      {"copy: to the bin",
       copy,
       {{"T\\a", File(10, 20)}, {"S\\a", File(10, 20)}},
       {{UndoAction::kRecycle, "T\\a", "", 0}},
       {}},
      {"copy over an older file: kept",
       copy_over,
       {{"T\\a", File(10, 20)}},
       {},
       {{"T\\a", UndoSkipReason::kExistedBefore}}},
      {"copy: gone", copy, {}, {}, {{"T\\a", UndoSkipReason::kGone}}},
      {"copy: larger", copy, {{"T\\a", File(11, 20)}}, {}, {{"T\\a", UndoSkipReason::kChanged}}},
      {"copy: written since",
       copy,
       {{"T\\a", File(10, 21)}},
       {},
       {{"T\\a", UndoSkipReason::kChanged}}},
      {"copy: now a folder", copy, {{"T\\a", Folder()}}, {}, {{"T\\a", UndoSkipReason::kChanged}}},
      {"move: back",
       move,
       {{"T\\a", File(10, 20)}},
       {{UndoAction::kMoveBack, "T\\a", "S\\a", 0}},
       {}},
      {"move over an older file: back all the same",
       move_over,
       {{"T\\a", File(10, 20)}},
       {{UndoAction::kMoveBack, "T\\a", "S\\a", 0}},
       {}},
      {"move: source place taken",
       move,
       {{"T\\a", File(10, 20)}, {"S\\a", File(1, 1)}},
       {},
       {{"T\\a", UndoSkipReason::kPlaceTaken}}},
      {"move: changed", move, {{"T\\a", File(9, 20)}}, {}, {{"T\\a", UndoSkipReason::kChanged}}},
      {"move: gone", move, {{"S\\a", File(10, 20)}}, {}, {{"T\\a", UndoSkipReason::kGone}}},
      {"move a folder: back",
       move_folder,
       {{"T\\d", Folder()}},
       {{UndoAction::kMoveBack, "T\\d", "S\\d", 0}},
       {}},
      {"move a folder now a file",
       move_folder,
       {{"T\\d", File(1, 1)}},
       {},
       {{"T\\d", UndoSkipReason::kChanged}}},
      {"recycle: restored", recycle, {}, {{UndoAction::kRestore, "", "S\\a", 0}}, {}},
      {"recycle: place taken",
       recycle,
       {{"S\\a", File(3, 3)}},
       {},
       {{"S\\a", UndoSkipReason::kPlaceTaken}}},
  };
  for (const Case& c : cases) {
    // Each record holds one item, so every expected step carries item index 0.
    Disk disk{c.disk};
    UndoRecord record;
    record.items = {c.item};
    const UndoPlan plan = PlanUndo(record, disk.lookup());
    EXPECT_EQ(plan.steps, c.steps) << c.what;
    EXPECT_EQ(plan.skipped, c.skipped) << c.what;
  }
}

TEST(UndoPlanTest, FoldersTheDropMadeGoLastInnermostFirst) {
  UndoRecord record;
  // "T\gone" no longer exists and "T\file" is now a file. Both give no step and no skip, while the
  // folder removals come after the copy, with "T\sub" before "T".
  record.items = {{UndoKind::kMadeFolder, "T", "", false, true, std::nullopt},
                  {UndoKind::kMadeFolder, "T\\sub", "", false, true, std::nullopt},
                  {UndoKind::kMadeFolder, "T\\gone", "", false, true, std::nullopt},
                  {UndoKind::kMadeFolder, "T\\file", "", false, true, std::nullopt},
                  {UndoKind::kCopy, "S\\a", "T\\sub\\a", false, false, FileStamp{1, 1}}};
  Disk disk{
      {{"T", Folder()}, {"T\\sub", Folder()}, {"T\\file", File(1, 1)}, {"T\\sub\\a", File(1, 1)}}};
  const UndoPlan plan = PlanUndo(record, disk.lookup());
  EXPECT_EQ(plan.steps, (std::vector<UndoStep>{{UndoAction::kRecycle, "T\\sub\\a", "", 4},
                                               {UndoAction::kRemoveFolder, "T\\sub", "", 1},
                                               {UndoAction::kRemoveFolder, "T", "", 0}}));
  EXPECT_TRUE(plan.skipped.empty());
}

TEST(UndoPlanTest, StepsKeepDropOrderAndItemIndexes) {
  UndoRecord record;
  for (const char* name : {"1", "2", "3"}) {
    record.items.push_back({UndoKind::kMove, std::string("S\\") + name, std::string("T\\") + name,
                            false, false, FileStamp{1, 1}});
  }
  // "T\2" is missing: it is skipped as kGone, and the remaining steps keep drop order and the
  // indexes 0 and 2.
  Disk disk{{{"T\\1", File(1, 1)}, {"T\\3", File(1, 1)}}};
  const UndoPlan plan = PlanUndo(record, disk.lookup());
  ASSERT_EQ(plan.steps.size(), 2u);
  EXPECT_EQ(plan.steps[0].item, 0u);
  EXPECT_EQ(plan.steps[1].item, 2u);
  EXPECT_EQ(plan.skipped, (std::vector<UndoSkip>{{"T\\2", UndoSkipReason::kGone}}));
  // Without any way to look at the disk nothing is there: nothing is moved anywhere.
  EXPECT_TRUE(PlanUndo(record, nullptr).steps.empty());
}

TEST(UndoPlanTest, MessageNamesEachItemAndCountsTheRest) {
  EXPECT_EQ(UndoSkipMessage({}), "");
  const std::string one = UndoSkipMessage({{"D:\\b\\报告.doc", UndoSkipReason::kExistedBefore}});
  EXPECT_EQ(one,
            "有 1 项没有撤销，保持原样：\n\nD:\\b\\报告.doc\n    复制前这里已有同名项目，保留");
  std::vector<UndoSkip> many;
  // i % 6 casts to the six reason values 0 to 5, so every reason text appears. The cap of 15 names
  // F0 to F14 and counts the other 5.
  for (int i = 0; i < 20; ++i) {
    many.push_back({"F" + std::to_string(i), static_cast<UndoSkipReason>(i % 6)});
  }
  const std::string text = UndoSkipMessage(many, 15);
  // rfind with position 0 only checks that the text starts with the count line.
  EXPECT_EQ(text.rfind("有 20 项没有撤销", 0), 0u);
  EXPECT_NE(text.find("\nF14\n"), std::string::npos);
  EXPECT_EQ(text.find("\nF15\n"), std::string::npos);
  EXPECT_NE(text.find("……以及另外 5 项。"), std::string::npos);
  for (const char* reason :
       {"保留", "已不在拖放后的位置", "拖放后已被修改", "原来的位置已有同名项目",
        "回收站中找不到它", "系统没有完成这个操作"}) {
    EXPECT_NE(text.find(reason), std::string::npos) << reason;
  }
}

TEST(UndoRecordTest, TheQuestionSaysWhatTheUndoWillDo) {
  // Only kind, source and target are given; the flags and the stamp keep their defaults.
  const UndoItem move_a{UndoKind::kMove, "D:\\下载\\a.mp3", "D:\\音乐\\a.mp3"};
  const UndoItem move_b{UndoKind::kMove, "D:\\下载\\b.mp3", "D:\\音乐\\b.mp3"};
  const UndoItem move_c{UndoKind::kMove, "D:\\下载\\c.jpg", "E:\\图片\\c.jpg"};
  UndoItem copied_folder{UndoKind::kCopy, "C:\\文档\\项目", "F:\\备份\\项目"};
  copied_folder.folder = true;
  const UndoItem copy{UndoKind::kCopy, "C:\\x.doc", "F:\\备份\\x.doc"};
  const UndoItem recycled{UndoKind::kRecycle, "D:\\下载\\旧.zip", ""};
  const UndoItem made{UndoKind::kMadeFolder, "D:\\音乐", ""};
  const struct {
    std::vector<UndoItem> items;
    const char* question;
  } kCases[] = {
      {{move_a, move_b, move_c, made}, "撤销上次操作：把 3 个文件从 音乐、图片 移回 下载？"},
      {{copy}, "撤销上次操作：把 1 个复制的文件从 备份 移到回收站？"},
      {{copy, copied_folder}, "撤销上次操作：把 2 个项目从 备份 移到回收站？"},
      {{recycled}, "撤销上次操作：把 1 个文件从回收站还原到 下载？"},
      {{move_a, recycled},
       "撤销上次操作：把 1 个文件从 音乐 移回 下载；把 1 个文件从回收站还原到 下载？"},
      {{made}, ""},
  };
  // {1, c.items} builds a record with time 1 around the case's items.
  for (const auto& c : kCases) EXPECT_EQ(UndoQuestion({1, c.items}), c.question);
}

}  // namespace
}  // namespace vantro
