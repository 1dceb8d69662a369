#include "data/record_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_fields.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using testing::Hex;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

FolderRecord Folder(int i) {
  const std::string n = std::to_string(i);
  return {"文件夹" + n, "D:\\Folder" + n + "\\", "Ctrl+Alt," + std::to_string(64 + i)};
}

FolderRecord Stripped(const FolderRecord& r) {
  return {StripStars(r.FolderName), StripStars(r.FolderPath), StripStars(r.FolderHotKey)};
}

std::vector<std::string> StrippedNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const FolderRecord& r : ReadAllFolderRecords(folder))
    names.push_back(StripStars(r.FolderName));
  return names;
}

void FillFolders(const fs::path& folder, int n) {
  for (int i = 1; i <= n; ++i) ASSERT_TRUE(AppendFolderRecord(folder, Folder(i)));
}

TEST(RecordFilesTest, FolderRecordIsStoredByteExact) {
  TempFolder dir;
  ASSERT_TRUE(AppendFolderRecord(dir.path(), {"音乐", "D:\\Music\\", "Ctrl+Alt,65"}));
  const std::string expected = Hex("D2 F4 C0 D6") + std::string(36, '*') + "D:\\Music\\" +
                               std::string(91, '*') + "Ctrl+Alt,65" + std::string(9, '*');
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), expected);
  EXPECT_EQ(expected.size(), kFolderRecordSize);

  const std::optional<FolderRecord> back = ReadFolderRecord(dir.path(), 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FolderName, "音乐" + std::string(36, '*'));  // stars stay for the caller
  EXPECT_EQ(Stripped(*back), (FolderRecord{"音乐", "D:\\Music\\", "Ctrl+Alt,65"}));
}

TEST(RecordFilesTest, DefaultRuleIsStoredByteExact) {
  TempFolder dir;
  ASSERT_TRUE(AppendExtSortRecord(dir.path(), {"其他", "Default"}));
  const std::string expected =
      Hex("C6 E4 CB FB 2A 2A 2A 2A 44 65 66 61 75 6C 74") + std::string(93, '\x2A');
  EXPECT_EQ(ReadBytes(dir / kExtSortFileName), expected);
  EXPECT_EQ(expected.size(), 108u);
  const std::optional<ExtSortRecord> back = ReadExtSortRecord(dir.path(), 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(StripStars(back->ExtName), "其他");
  EXPECT_EQ(StripStars(back->ExtPath), "Default");
}

// A record whose text code page 936 cannot hold is refused whole: the file keeps its bytes, and
// no path is ever stored changed ("?" in place of a character).
TEST(RecordFilesTest, TextOutsideCodePage936IsRefusedNotChanged) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  ASSERT_TRUE(AppendExtSortRecord(dir.path(), {"其他", "Default"}));
  const std::string folders = ReadBytes(dir / kFolderSetFileName);
  const std::string rules = ReadBytes(dir / kExtSortFileName);
  const std::string emoji = "\xF0\x9F\x8E\xB5";
  EXPECT_FALSE(AppendFolderRecord(dir.path(), {"音乐" + emoji, "D:\\M\\", ""}));
  EXPECT_FALSE(WriteFolderRecord(dir.path(), 1, {"音乐", "D:\\" + emoji + "\\", ""}));
  EXPECT_FALSE(AppendExtSortRecord(dir.path(), {".mp3", "D:\\" + emoji}));
  EXPECT_FALSE(WriteExtSortRecord(dir.path(), 1, {"其他", "D:\\\xEC\x9D\x8C"}));
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), folders);
  EXPECT_EQ(ReadBytes(dir / kExtSortFileName), rules);
}

// Records filled with NULs read as if filled with "*", on every way in.
TEST(RecordFilesTest, NulFilledRecordsReadCleanly) {
  TempFolder dir;
  WriteBytes(dir / kFolderSetFileName, std::string("Music") + std::string(35, '\0') + "D:\\M\\" +
                                           std::string(95, '\0') + std::string(20, '\0'));
  WriteBytes(dir / kExtSortFileName, std::string(8, '\0') + "Default" + std::string(93, '\0'));
  const FolderRecord one = Stripped(*ReadFolderRecord(dir.path(), 1));
  EXPECT_EQ(one, (FolderRecord{"Music", "D:\\M\\", ""}));
  EXPECT_EQ(ReadAllFolderRecords(dir.path(), StarFill::kStrip).at(0), one);
  EXPECT_EQ(ReadAllFolderNames(dir.path())[0], "Music");
  EXPECT_EQ(ReadAllExtSortRecords(dir.path(), StarFill::kStrip).at(0),
            (ExtSortRecord{"", "Default"}));
}

TEST(RecordFilesTest, ReadersCreateAMissingFileEmpty) {
  TempFolder dir;
  EXPECT_EQ(CountFolderRecords(dir.path()), 0);
  EXPECT_TRUE(fs::exists(dir / kFolderSetFileName));
  EXPECT_FALSE(ReadExtSortRecord(dir.path(), 1));
  EXPECT_TRUE(fs::exists(dir / kExtSortFileName));
  EXPECT_EQ(fs::file_size(dir / kExtSortFileName), 0u);
  EXPECT_TRUE(ReadAllFolderRecords(dir.path()).empty());
  EXPECT_TRUE(ReadAllFolderNames(dir.path()).empty());
  // A trailing partial record is no record, for the bulk readers as for the others.
  WriteBytes(dir / kFolderSetFileName, EncodeFolderRecord({"A", "B", ""}) + "x");
  EXPECT_EQ(ReadAllFolderNames(dir.path()).size(), 1u);
  EXPECT_EQ(ReadAllFolderRecords(dir.path()).size(), 1u);
}

TEST(RecordFilesTest, WriteReplacesOrExtendsByOneOnly) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  EXPECT_TRUE(WriteFolderRecord(dir.path(), 2, {"A*B", "E:\\x\\", "36"}));
  EXPECT_TRUE(WriteFolderRecord(dir.path(), 3, Folder(3)));  // N + 1 extends
  EXPECT_FALSE(WriteFolderRecord(dir.path(), 5, Folder(5)));
  EXPECT_FALSE(WriteFolderRecord(dir.path(), 0, Folder(0)));
  EXPECT_FALSE(WriteFolderRecord(dir.path(), -1, Folder(0)));
  EXPECT_EQ(CountFolderRecords(dir.path()), 3);
  EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), 1)), Folder(1));
  EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), 2)), (FolderRecord{"AB", "E:\\x\\", "36"}));
  EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), 3)), Folder(3));
  EXPECT_FALSE(ReadFolderRecord(dir.path(), 4));
  EXPECT_FALSE(ReadFolderRecord(dir.path(), 0));
}

TEST(RecordFilesTest, TrailingPartialRecordIsIgnoredThenOverwritten) {
  const struct {
    bool folders;
    size_t length;
    int records;
  } cases[] = {
      {true, 330, 2}, {false, 217, 2}, {true, 0, 0}, {true, 1, 0}, {false, 1, 0}, {true, 159, 0},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    const size_t size = c.folders ? kFolderRecordSize : kExtSortRecordSize;
    const fs::path file = dir / (c.folders ? kFolderSetFileName : kExtSortFileName);
    WriteBytes(file, std::string(c.length, 'x'));
    if (c.folders) {
      EXPECT_EQ(CountFolderRecords(dir.path()), c.records) << c.length;
      EXPECT_EQ(ReadAllFolderRecords(dir.path()).size(), static_cast<size_t>(c.records));
      ASSERT_TRUE(AppendFolderRecord(dir.path(), Folder(9)));
      EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), c.records + 1)), Folder(9));
    } else {
      EXPECT_EQ(CountExtSortRecords(dir.path()), c.records) << c.length;
      EXPECT_EQ(ReadAllExtSortRecords(dir.path()).size(), static_cast<size_t>(c.records));
      ASSERT_TRUE(AppendExtSortRecord(dir.path(), {".mp3", "D:\\Music"}));
      EXPECT_EQ(StripStars(ReadExtSortRecord(dir.path(), c.records + 1)->ExtName), ".mp3");
    }
    EXPECT_EQ(fs::file_size(file), (c.records + 1) * size) << c.length;
  }
}

TEST(RecordFilesTest, BulkReadMatchesRecordByRecord) {
  TempFolder dir;
  FillFolders(dir.path(), 5);
  {
    // A partial record at the end and a field that is not valid code page 936.
    std::string bytes = ReadBytes(dir / kFolderSetFileName);
    bytes[kFolderRecordSize + 3] = '\xFF';
    WriteBytes(dir / kFolderSetFileName, bytes + "tail");
  }
  ASSERT_TRUE(WriteFolderRecord(dir.path(), 4, {"A*B", "E:\\*x\\", ""}));
  {
    // A name cut at a NUL, as the list shows it.
    std::string bytes = ReadBytes(dir / kFolderSetFileName);
    bytes[2 * kFolderRecordSize + 4] = '\0';
    WriteBytes(dir / kFolderSetFileName, bytes);
  }
  const std::vector<FolderRecord> all = ReadAllFolderRecords(dir.path());
  const std::vector<FolderRecord> stripped = ReadAllFolderRecords(dir.path(), StarFill::kStrip);
  const PackedTexts names = ReadAllFolderNames(dir.path());
  ASSERT_EQ(all.size(), 5u);
  ASSERT_EQ(stripped.size(), 5u);
  ASSERT_EQ(names.size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    const FolderRecord one = *ReadFolderRecord(dir.path(), k);
    EXPECT_EQ(all[k - 1], one) << k;
    EXPECT_EQ(stripped[k - 1], Stripped(one)) << k;
    EXPECT_EQ(names[k - 1], TrimAtNull(StripStars(one.FolderName))) << k;
  }
  EXPECT_NE(all[1].FolderName.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(names[2], "文件");
  EXPECT_EQ(stripped[3], (FolderRecord{"AB", "E:\\x\\", ""}));
}

TEST(RecordFilesTest, DeleteClosesTheGap) {
  const struct {
    int count;
    int k;
    std::vector<std::string> names;
  } cases[] = {
      {4, 2, {"文件夹1", "文件夹3", "文件夹4"}},
      {5, 3, {"文件夹1", "文件夹2", "文件夹4", "文件夹5"}},
      {3, 1, {"文件夹2", "文件夹3"}},
      {3, 3, {"文件夹1", "文件夹2"}},
      {1, 1, {}},
      {2, 0, {"文件夹1", "文件夹2"}},  // outside 1..N: every record stays
      {2, 3, {"文件夹1", "文件夹2"}},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    FillFolders(dir.path(), c.count);
    ASSERT_TRUE(DelFolderRecord(dir.path(), c.k));
    EXPECT_TRUE(fs::exists(dir / kFolderSetScratchName));
    ASSERT_TRUE(ReplaceFolderSetFile(dir.path()));
    EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
    EXPECT_EQ(StrippedNames(dir.path()), c.names) << c.count << "/" << c.k;
    EXPECT_EQ(fs::file_size(dir / kFolderSetFileName), c.names.size() * kFolderRecordSize);
  }
}

TEST(RecordFilesTest, DeleteRuleKeepsOrder) {
  TempFolder dir;
  const std::vector<ExtSortRecord> rules = {{"其他", "Default"},
                                            {".txt", "D:\\Text"},
                                            {".mp3", "D:\\Music"},
                                            {".jpg", "\\Pic"},
                                            {".doc", "E:\\Doc"}};
  for (const auto& r : rules) ASSERT_TRUE(AppendExtSortRecord(dir.path(), r));
  const std::vector<ExtSortRecord> before = ReadAllExtSortRecords(dir.path(), StarFill::kStrip);
  EXPECT_EQ(before, rules);
  ASSERT_TRUE(DelExtSortRecord(dir.path(), 3));
  ASSERT_TRUE(ReplaceExtSortFile(dir.path()));
  ASSERT_EQ(CountExtSortRecords(dir.path()), 4);
  const std::vector<ExtSortRecord> all = ReadAllExtSortRecords(dir.path());
  for (size_t i = 0; i < all.size(); ++i) {
    const ExtSortRecord& want = rules[i < 2 ? i : i + 1];
    EXPECT_EQ(StripStars(all[i].ExtName), want.ExtName);
    EXPECT_EQ(StripStars(all[i].ExtPath), want.ExtPath);
  }
  EXPECT_FALSE(fs::exists(dir / kExtSortScratchName));
}

TEST(RecordFilesTest, LeftoverScratchFileDoesNotLeakIntoDelete) {
  TempFolder dir;
  FillFolders(dir.path(), 3);
  WriteBytes(dir / kFolderSetScratchName, std::string(10 * kFolderRecordSize, 'z'));
  WriteBytes(dir / kExtSortScratchName, std::string(7 * kExtSortRecordSize, 'z'));
  ASSERT_TRUE(DeleteFolderRecord(dir.path(), 2));
  EXPECT_EQ(StrippedNames(dir.path()), (std::vector<std::string>{"文件夹1", "文件夹3"}));
  ASSERT_TRUE(AppendExtSortRecord(dir.path(), {"其他", "Default"}));
  ASSERT_TRUE(DeleteExtSortRecord(dir.path(), 1));
  EXPECT_EQ(CountExtSortRecords(dir.path()), 0);
}

TEST(RecordFilesTest, ReplaceWithoutScratchKeepsTheFile) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  const std::string before = ReadBytes(dir / kFolderSetFileName);
  EXPECT_FALSE(ReplaceFolderSetFile(dir.path()));
  EXPECT_FALSE(ReplaceExtSortFile(dir.path()));
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), before);
}

TEST(RecordFilesTest, CountIsCappedAndAppendRefusedAtTheLimit) {
  TempFolder dir;
  const fs::path file = dir / kExtSortFileName;
  const std::string full = std::string(kMaxRecords * kExtSortRecordSize, '*');
  WriteBytes(file, full);
  EXPECT_EQ(CountExtSortRecords(dir.path()), kMaxRecords);
  EXPECT_FALSE(AppendExtSortRecord(dir.path(), {".a", "b"}));
  EXPECT_EQ(fs::file_size(file), full.size());
  EXPECT_TRUE(WriteExtSortRecord(dir.path(), kMaxRecords, {".a", "b"}));
  EXPECT_EQ(StripStars(ReadExtSortRecord(dir.path(), kMaxRecords)->ExtName), ".a");
  EXPECT_FALSE(WriteExtSortRecord(dir.path(), kMaxRecords + 1, {".a", "b"}));

  // A longer file (not one the program writes) still counts as the most a count can hold.
  WriteBytes(file, full + std::string(3 * kExtSortRecordSize, '*'));
  EXPECT_EQ(CountExtSortRecords(dir.path()), kMaxRecords);
  EXPECT_EQ(ReadAllExtSortRecords(dir.path()).size(), static_cast<size_t>(kMaxRecords));
}

TEST(RecordFilesTest, ReadOnlyFileRefusesWritesAndKeepsItsData) {
  TempFolder dir;
  FillFolders(dir.path(), 3);
  const fs::path file = dir / kFolderSetFileName;
  const std::string before = ReadBytes(file);
  testing::MakeReadOnly(file);

  EXPECT_FALSE(AppendFolderRecord(dir.path(), Folder(4)));
  EXPECT_FALSE(WriteFolderRecord(dir.path(), 1, Folder(9)));
  EXPECT_FALSE(DelFolderRecord(dir.path(), 2));
  EXPECT_FALSE(ReplaceFolderSetFile(dir.path()));
  EXPECT_FALSE(DeleteFolderRecord(dir.path(), 2));
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
  EXPECT_EQ(CountFolderRecords(dir.path()), 3);
  EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), 2)), Folder(2));
}

TEST(RecordFilesTest, UnwritableFolderGivesNoRecordsAndNoCrash) {
  TempFolder dir;
  const fs::path missing = dir / "missing";
  EXPECT_EQ(CountFolderRecords(missing), 0);
  EXPECT_FALSE(ReadFolderRecord(missing, 1));
  EXPECT_TRUE(ReadAllExtSortRecords(missing).empty());
  EXPECT_FALSE(AppendFolderRecord(missing, Folder(1)));
  EXPECT_FALSE(WriteExtSortRecord(missing, 1, {".a", "b"}));
  EXPECT_FALSE(DeleteFolderRecord(missing, 1));
  EXPECT_FALSE(fs::exists(missing));
}

TEST(RecordFilesTest, ReadOnlyFolderGivesNoRecordsAndNoCrash) {
  TempFolder dir;
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  testing::MakeReadOnly(folder);
  if (testing::CanCreateIn(folder)) GTEST_SKIP() << "this user may write into read-only folders";
  EXPECT_EQ(CountFolderRecords(folder), 0);
  EXPECT_FALSE(ReadExtSortRecord(folder, 1));
  EXPECT_FALSE(AppendFolderRecord(folder, Folder(1)));
  EXPECT_FALSE(DeleteExtSortRecord(folder, 1));
}

// A file the program never writes itself: 5 MB and 7 bytes, more records than a count holds
// and a partial record at its end. Reading, writing in place and refusing to append work as on
// any file, and a delete takes out that one record and nothing else.
std::string BigRecordFile(bool folders) {
  const size_t size = folders ? kFolderRecordSize : kExtSortRecordSize;
  const size_t length = 5 * 1024 * 1024 + 7;
  std::string bytes;
  bytes.reserve(length);
  for (int i = 1; bytes.size() + size <= length; ++i) {
    const std::string n = std::to_string(i);
    bytes += folders ? EncodeFolderRecord(Folder(i))
                     : EncodeExtSortRecord({"." + n, "D:\\Sort" + n + "\\"});
  }
  bytes.append(length - bytes.size(), 'x');
  return bytes;
}

TEST(RecordFilesTest, BigUnevenFileLosesOnlyTheDeletedRecord) {
  const struct {
    bool folders;
    int k;
  } cases[] = {{true, 1}, {true, 2}, {true, kMaxRecords}, {false, 1}, {false, kMaxRecords}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.folders ? "folders " : "rules ") << c.k);
    TempFolder dir;
    const size_t size = c.folders ? kFolderRecordSize : kExtSortRecordSize;
    const fs::path file = dir / (c.folders ? kFolderSetFileName : kExtSortFileName);
    std::string bytes = BigRecordFile(c.folders);
    WriteBytes(file, bytes);
    if (c.folders) {
      EXPECT_EQ(CountFolderRecords(dir.path()), kMaxRecords);
      EXPECT_EQ(Stripped(*ReadFolderRecord(dir.path(), c.k)), Folder(c.k));
      EXPECT_FALSE(AppendFolderRecord(dir.path(), Folder(1)));
      ASSERT_TRUE(DeleteFolderRecord(dir.path(), c.k));
    } else {
      EXPECT_EQ(CountExtSortRecords(dir.path()), kMaxRecords);
      EXPECT_EQ(ReadAllExtSortRecords(dir.path()).size(), static_cast<size_t>(kMaxRecords));
      EXPECT_FALSE(AppendExtSortRecord(dir.path(), {".a", "b"}));
      ASSERT_TRUE(DeleteExtSortRecord(dir.path(), c.k));
    }
    bytes.erase((c.k - 1) * size, size);
    EXPECT_TRUE(ReadBytes(file) == bytes) << "size " << fs::file_size(file);
    EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
    EXPECT_FALSE(fs::exists(dir / kExtSortScratchName));
  }
}

// A folder where a record file belongs (a user's mistake, a broken copy) holds no records;
// every write and delete is refused, and the folder and what it holds stay.
TEST(RecordFilesTest, FolderInPlaceOfARecordFileIsNoRecordsAndStays) {
  for (const bool folders : {true, false}) {
    SCOPED_TRACE(folders ? "folders" : "rules");
    TempFolder dir;
    const fs::path file = dir / (folders ? kFolderSetFileName : kExtSortFileName);
    fs::create_directory(file);
    WriteBytes(file / "inside.txt", "kept");
    if (folders) {
      EXPECT_EQ(CountFolderRecords(dir.path()), 0);
      EXPECT_FALSE(ReadFolderRecord(dir.path(), 1));
      EXPECT_TRUE(ReadAllFolderRecords(dir.path()).empty());
      EXPECT_TRUE(ReadAllFolderNames(dir.path()).empty());
      EXPECT_FALSE(AppendFolderRecord(dir.path(), Folder(1)));
      EXPECT_FALSE(WriteFolderRecord(dir.path(), 1, Folder(1)));
      EXPECT_FALSE(DeleteFolderRecord(dir.path(), 1));
    } else {
      EXPECT_EQ(CountExtSortRecords(dir.path()), 0);
      EXPECT_FALSE(ReadExtSortRecord(dir.path(), 1));
      EXPECT_TRUE(ReadAllExtSortRecords(dir.path()).empty());
      EXPECT_FALSE(AppendExtSortRecord(dir.path(), {"其他", "Default"}));
      EXPECT_FALSE(DeleteExtSortRecord(dir.path(), 1));
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadBytes(file / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
    EXPECT_FALSE(fs::exists(dir / kExtSortScratchName));
  }
}

}  // namespace
}  // namespace vantro
