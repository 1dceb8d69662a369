/*
 * Exercises FolderSetFile, ExtSortFile and RecordSet over both codecs against real files in a
 * temporary folder. Records are fixed-width fields padded with '*' that come back byte exact, with
 * the padding left for the caller to strip. Reads treat NUL fill like stars and skip a trailing
 * partial record. Writes are refused, leaving the file unchanged, when a field has no code page
 * 936 form or the file or folder cannot be written. A delete goes through WriteScratchWithout then
 * ReplaceByScratch, and counts stop at kMaxRecords.
 */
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

// Record i has its own name, path and hotkey; for example i = 3 gives "文件夹3", "D:\Folder3\" and
// "Ctrl+Alt,67", so records can be told apart after a delete.
FolderRecord Folder(int i) {
  const std::string n = std::to_string(i);
  return {"文件夹" + n, "D:\\Folder" + n + "\\", "Ctrl+Alt," + std::to_string(64 + i)};
}

// Reads keep the star padding, and any star inside a field, so comparisons with what was appended
// go through StripStars on every field.
FolderRecord Stripped(const FolderRecord& r) {
  return {StripStars(r.FolderName), StripStars(r.FolderPath), StripStars(r.FolderHotKey)};
}

// Names of all records in file order, padding removed, as DeleteClosesTheGap expects them.
std::vector<std::string> StrippedNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const FolderRecord& r : FolderSetFile(folder).ReadAll())
    names.push_back(StripStars(r.FolderName));
  return names;
}

// Appends records 1..n through a new FolderSetFile each time, so each append must find the file's
// end itself. A failed ASSERT_TRUE here returns only from this helper.
void FillFolders(const fs::path& folder, int n) {
  for (int i = 1; i <= n; ++i) ASSERT_TRUE(FolderSetFile(folder).Append(Folder(i)));
}

TEST(RecordFilesTest, FolderRecordIsStoredByteExact) {
  TempFolder dir;
  ASSERT_TRUE(FolderSetFile(dir.path()).Append({"音乐", "D:\\Music\\", "Ctrl+Alt,65"}));
  // Each field is padded with '*' to its width: 4 name bytes + 36 = 40, the 9-byte path + 91 =
  // 100, and the 11-byte hotkey + 9 = 20, which makes 160 bytes.
  const std::string expected = Hex("D2 F4 C0 D6") + std::string(36, '*') + "D:\\Music\\" +
                               std::string(91, '*') + "Ctrl+Alt,65" + std::string(9, '*');
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), expected);
  EXPECT_EQ(expected.size(), kFolderRecordSize);

  const std::optional<FolderRecord> back = FolderSetFile(dir.path()).Read(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FolderName, "音乐" + std::string(36, '*'));  // stars stay for the caller
  EXPECT_EQ(Stripped(*back), (FolderRecord{"音乐", "D:\\Music\\", "Ctrl+Alt,65"}));
}

TEST(RecordFilesTest, DefaultRuleIsStoredByteExact) {
  TempFolder dir;
  ASSERT_TRUE(ExtSortFile(dir.path()).Append({"其他", "Default"}));
  // Fifteen given bytes followed by 93 stars make up the 108-byte rule record.
  const std::string expected =
      Hex("C6 E4 CB FB 2A 2A 2A 2A 44 65 66 61 75 6C 74") + std::string(93, '\x2A');
  EXPECT_EQ(ReadBytes(dir / kExtSortFileName), expected);
  EXPECT_EQ(expected.size(), 108u);
  const std::optional<ExtSortRecord> back = ExtSortFile(dir.path()).Read(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(StripStars(back->ExtName), "其他");
  EXPECT_EQ(StripStars(back->ExtPath), "Default");
}

// A record whose text code page 936 cannot hold is refused whole: the file keeps its bytes, and
// no path is ever stored changed ("?" in place of a character).
TEST(RecordFilesTest, TextOutsideCodePage936IsRefusedNotChanged) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  ASSERT_TRUE(ExtSortFile(dir.path()).Append({"其他", "Default"}));
  const std::string folders = ReadBytes(dir / kFolderSetFileName);
  const std::string rules = ReadBytes(dir / kExtSortFileName);
  const std::string emoji = "\xF0\x9F\x8E\xB5";
  // Each of these four writes holds one character with no code page 936 form, in a name or a path,
  // whether appending or replacing record 1.
  EXPECT_FALSE(FolderSetFile(dir.path()).Append({"音乐" + emoji, "D:\\M\\", ""}));
  EXPECT_FALSE(FolderSetFile(dir.path()).Write(1, {"音乐", "D:\\" + emoji + "\\", ""}));
  EXPECT_FALSE(ExtSortFile(dir.path()).Append({".mp3", "D:\\" + emoji}));
  EXPECT_FALSE(ExtSortFile(dir.path()).Write(1, {"其他", "D:\\\xEC\x9D\x8C"}));
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), folders);
  EXPECT_EQ(ReadBytes(dir / kExtSortFileName), rules);
}

// Records filled with NULs read as if filled with "*", on every way in.
TEST(RecordFilesTest, NulFilledRecordsReadCleanly) {
  TempFolder dir;
  // Folder record of 40 name bytes, 100 path bytes and 20 hotkey bytes, with NULs in place of
  // stars.
  WriteBytes(dir / kFolderSetFileName, std::string("Music") + std::string(35, '\0') + "D:\\M\\" +
                                           std::string(95, '\0') + std::string(20, '\0'));
  // Rule record: an 8-byte name field left all NUL, then a 100-byte path field.
  WriteBytes(dir / kExtSortFileName, std::string(8, '\0') + "Default" + std::string(93, '\0'));
  const FolderRecord one = Stripped(*FolderSetFile(dir.path()).Read(1));
  EXPECT_EQ(one, (FolderRecord{"Music", "D:\\M\\", ""}));
  // Read, ReadAll with StarFill::kStrip and ReadAllNames are separate ways in, so each is checked
  // to drop the NUL fill.
  EXPECT_EQ(FolderSetFile(dir.path()).ReadAll(StarFill::kStrip).at(0), one);
  EXPECT_EQ(FolderSetFile(dir.path()).ReadAllNames()[0], "Music");
  EXPECT_EQ(ExtSortFile(dir.path()).ReadAll(StarFill::kStrip).at(0),
            (ExtSortRecord{"", "Default"}));
}

TEST(RecordFilesTest, ReadersCreateAMissingFileEmpty) {
  TempFolder dir;
  // Count on a missing file creates it, and so does Read. The new file has zero bytes, not one
  // blank record.
  EXPECT_EQ(FolderSetFile(dir.path()).Count(), 0);
  EXPECT_TRUE(fs::exists(dir / kFolderSetFileName));
  EXPECT_FALSE(ExtSortFile(dir.path()).Read(1));
  EXPECT_TRUE(fs::exists(dir / kExtSortFileName));
  EXPECT_EQ(fs::file_size(dir / kExtSortFileName), 0u);
  EXPECT_TRUE(FolderSetFile(dir.path()).ReadAll().empty());
  EXPECT_TRUE(FolderSetFile(dir.path()).ReadAllNames().empty());
  // A trailing partial record is no record, for the bulk readers as for the others.
  WriteBytes(dir / kFolderSetFileName, FolderSetFile::Encode({"A", "B", ""}) + "x");
  EXPECT_EQ(FolderSetFile(dir.path()).ReadAllNames().size(), 1u);
  EXPECT_EQ(FolderSetFile(dir.path()).ReadAll().size(), 1u);
}

TEST(RecordFilesTest, WriteReplacesOrExtendsByOneOnly) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  // Record 2 is replaced in place, and the star inside "A*B" is stripped on reading like padding,
  // giving "AB".
  EXPECT_TRUE(FolderSetFile(dir.path()).Write(2, {"A*B", "E:\\x\\", "36"}));
  EXPECT_TRUE(FolderSetFile(dir.path()).Write(3, Folder(3)));  // N + 1 extends
  // With 3 records, position 5 would leave a gap at 4, so it is refused, as are 0 and negative
  // positions. The count stays 3.
  EXPECT_FALSE(FolderSetFile(dir.path()).Write(5, Folder(5)));
  EXPECT_FALSE(FolderSetFile(dir.path()).Write(0, Folder(0)));
  EXPECT_FALSE(FolderSetFile(dir.path()).Write(-1, Folder(0)));
  EXPECT_EQ(FolderSetFile(dir.path()).Count(), 3);
  EXPECT_EQ(Stripped(*FolderSetFile(dir.path()).Read(1)), Folder(1));
  EXPECT_EQ(Stripped(*FolderSetFile(dir.path()).Read(2)), (FolderRecord{"AB", "E:\\x\\", "36"}));
  EXPECT_EQ(Stripped(*FolderSetFile(dir.path()).Read(3)), Folder(3));
  // Positions are 1-based, and reading past the end or at 0 gives no value.
  EXPECT_FALSE(FolderSetFile(dir.path()).Read(4));
  EXPECT_FALSE(FolderSetFile(dir.path()).Read(0));
}

TEST(RecordFilesTest, BulkReadMatchesRecordByRecord) {
  TempFolder dir;
  FillFolders(dir.path(), 5);
  {
    // A partial record at the end and a field that is not valid code page 936.
    std::string bytes = ReadBytes(dir / kFolderSetFileName);
    // The fourth byte of record 2's name becomes one that is not valid code page 936.
    bytes[kFolderRecordSize + 3] = '\xFF';
    // The four extra bytes form a trailing partial record that every reader must skip.
    WriteBytes(dir / kFolderSetFileName, bytes + "tail");
  }
  // Writing record 4 works with a partial tail present, and the stars inside its fields are
  // stripped on reading.
  ASSERT_TRUE(FolderSetFile(dir.path()).Write(4, {"A*B", "E:\\*x\\", ""}));
  {
    // A name cut at a NUL, as the list shows it.
    std::string bytes = ReadBytes(dir / kFolderSetFileName);
    // A NUL at byte 4 of record 3's name: ReadAllNames cuts the name there, while Read keeps the
    // whole field.
    bytes[2 * kFolderRecordSize + 4] = '\0';
    WriteBytes(dir / kFolderSetFileName, bytes);
  }
  const std::vector<FolderRecord> all = FolderSetFile(dir.path()).ReadAll();
  const std::vector<FolderRecord> stripped = FolderSetFile(dir.path()).ReadAll(StarFill::kStrip);
  const PackedTexts names = FolderSetFile(dir.path()).ReadAllNames();
  ASSERT_EQ(all.size(), 5u);
  ASSERT_EQ(stripped.size(), 5u);
  ASSERT_EQ(names.size(), 5u);
  // Each bulk reader must agree with Read(k) after the matching step: ReadAll as is, kStrip as
  // StripStars on every field, and the names as StripStars then TrimAtNull.
  for (int k = 1; k <= 5; ++k) {
    const FolderRecord one = *FolderSetFile(dir.path()).Read(k);
    EXPECT_EQ(all[k - 1], one) << k;
    EXPECT_EQ(stripped[k - 1], Stripped(one)) << k;
    EXPECT_EQ(names[k - 1], TrimAtNull(StripStars(one.FolderName))) << k;
  }
  // The bad byte does not drop record 2; its name still reads, with a marker sequence in the
  // byte's place.
  EXPECT_NE(all[1].FolderName.find("\xEF\xBF\xBD"), std::string::npos);
  // "文件夹3" is cut after two characters, because those two take the first four bytes of the field.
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
    // Each case starts with a fresh folder. The scratch file holds every record but k, and only
    // ReplaceByScratch moves it over the record file and removes it. For example, {4, 2} leaves
    // records 1, 3 and 4 and a file of 3 * kFolderRecordSize bytes. A k outside 1..N still
    // succeeds and keeps every record.
    ASSERT_TRUE(FolderSetFile(dir.path()).WriteScratchWithout(c.k));
    EXPECT_TRUE(fs::exists(dir / kFolderSetScratchName));
    ASSERT_TRUE(FolderSetFile(dir.path()).ReplaceByScratch());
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
  for (const auto& r : rules) ASSERT_TRUE(ExtSortFile(dir.path()).Append(r));
  const std::vector<ExtSortRecord> before = ExtSortFile(dir.path()).ReadAll(StarFill::kStrip);
  EXPECT_EQ(before, rules);
  ASSERT_TRUE(ExtSortFile(dir.path()).WriteScratchWithout(3));
  ASSERT_TRUE(ExtSortFile(dir.path()).ReplaceByScratch());
  ASSERT_EQ(ExtSortFile(dir.path()).Count(), 4);
  const std::vector<ExtSortRecord> all = ExtSortFile(dir.path()).ReadAll();
  for (size_t i = 0; i < all.size(); ++i) {
    // Rule 3 (index 2) was deleted, so from position 2 on, each record matches the rule one
    // further along: all[2] is rules[3].
    const ExtSortRecord& want = rules[i < 2 ? i : i + 1];
    EXPECT_EQ(StripStars(all[i].ExtName), want.ExtName);
    EXPECT_EQ(StripStars(all[i].ExtPath), want.ExtPath);
  }
  EXPECT_FALSE(fs::exists(dir / kExtSortScratchName));
}

TEST(RecordFilesTest, LeftoverScratchFileDoesNotLeakIntoDelete) {
  TempFolder dir;
  FillFolders(dir.path(), 3);
  // Leftover scratch files from some earlier run, larger than the real data. Delete must build its
  // scratch anew, or their 'z' records would show up in the result.
  WriteBytes(dir / kFolderSetScratchName, std::string(10 * kFolderRecordSize, 'z'));
  WriteBytes(dir / kExtSortScratchName, std::string(7 * kExtSortRecordSize, 'z'));
  ASSERT_TRUE(FolderSetFile(dir.path()).Delete(2));
  EXPECT_EQ(StrippedNames(dir.path()), (std::vector<std::string>{"文件夹1", "文件夹3"}));
  ASSERT_TRUE(ExtSortFile(dir.path()).Append({"其他", "Default"}));
  // Deleting the only rule empties the file, despite the 7-record leftover rule scratch.
  ASSERT_TRUE(ExtSortFile(dir.path()).Delete(1));
  EXPECT_EQ(ExtSortFile(dir.path()).Count(), 0);
}

TEST(RecordFilesTest, ReplaceWithoutScratchKeepsTheFile) {
  TempFolder dir;
  FillFolders(dir.path(), 2);
  const std::string before = ReadBytes(dir / kFolderSetFileName);
  // With no scratch file there is nothing to move into place, so both calls fail and the record
  // file keeps its bytes.
  EXPECT_FALSE(FolderSetFile(dir.path()).ReplaceByScratch());
  EXPECT_FALSE(ExtSortFile(dir.path()).ReplaceByScratch());
  EXPECT_EQ(ReadBytes(dir / kFolderSetFileName), before);
}

TEST(RecordFilesTest, CountIsCappedAndAppendRefusedAtTheLimit) {
  TempFolder dir;
  const fs::path file = dir / kExtSortFileName;
  // Exactly kMaxRecords star-filled rules. Count reaches the cap, so Append is refused without
  // growing the file, while Write at kMaxRecords replaces in place and kMaxRecords + 1 is refused.
  const std::string full = std::string(kMaxRecords * kExtSortRecordSize, '*');
  WriteBytes(file, full);
  EXPECT_EQ(ExtSortFile(dir.path()).Count(), kMaxRecords);
  EXPECT_FALSE(ExtSortFile(dir.path()).Append({".a", "b"}));
  EXPECT_EQ(fs::file_size(file), full.size());
  EXPECT_TRUE(ExtSortFile(dir.path()).Write(kMaxRecords, {".a", "b"}));
  EXPECT_EQ(StripStars(ExtSortFile(dir.path()).Read(kMaxRecords)->ExtName), ".a");
  EXPECT_FALSE(ExtSortFile(dir.path()).Write(kMaxRecords + 1, {".a", "b"}));

  // A longer file (not one the program writes) still counts as the most a count can hold.
  WriteBytes(file, full + std::string(3 * kExtSortRecordSize, '*'));
  EXPECT_EQ(ExtSortFile(dir.path()).Count(), kMaxRecords);
  // ReadAll stops at the capped count too, leaving out the three extra records.
  EXPECT_EQ(ExtSortFile(dir.path()).ReadAll().size(), static_cast<size_t>(kMaxRecords));
}

TEST(RecordFilesTest, ReadOnlyFileRefusesWritesAndKeepsItsData) {
  TempFolder dir;
  FillFolders(dir.path(), 3);
  const fs::path file = dir / kFolderSetFileName;
  const std::string before = ReadBytes(file);
  // Every write, including both delete steps, must fail and leave neither changed bytes nor a
  // scratch file; reads still work.
  testing::MakeReadOnly(file);

  EXPECT_FALSE(FolderSetFile(dir.path()).Append(Folder(4)));
  EXPECT_FALSE(FolderSetFile(dir.path()).Write(1, Folder(9)));
  EXPECT_FALSE(FolderSetFile(dir.path()).WriteScratchWithout(2));
  EXPECT_FALSE(FolderSetFile(dir.path()).ReplaceByScratch());
  EXPECT_FALSE(FolderSetFile(dir.path()).Delete(2));
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
  EXPECT_EQ(FolderSetFile(dir.path()).Count(), 3);
  EXPECT_EQ(Stripped(*FolderSetFile(dir.path()).Read(2)), Folder(2));
}

TEST(RecordFilesTest, UnwritableFolderGivesNoRecordsAndNoCrash) {
  TempFolder dir;
  // A folder that does not exist: readers return nothing rather than creating it, and every write
  // fails.
  const fs::path missing = dir / "missing";
  EXPECT_EQ(FolderSetFile(missing).Count(), 0);
  EXPECT_FALSE(FolderSetFile(missing).Read(1));
  EXPECT_TRUE(ExtSortFile(missing).ReadAll().empty());
  EXPECT_FALSE(FolderSetFile(missing).Append(Folder(1)));
  EXPECT_FALSE(ExtSortFile(missing).Write(1, {".a", "b"}));
  EXPECT_FALSE(FolderSetFile(missing).Delete(1));
  EXPECT_FALSE(fs::exists(missing));
}

TEST(RecordFilesTest, ReadOnlyFolderGivesNoRecordsAndNoCrash) {
  TempFolder dir;
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  testing::MakeReadOnly(folder);
  // If this user can still create files in the folder, the checks below would prove nothing.
  if (testing::CanCreateIn(folder)) GTEST_SKIP() << "this user may write into read-only folders";
  EXPECT_EQ(FolderSetFile(folder).Count(), 0);
  EXPECT_FALSE(ExtSortFile(folder).Read(1));
  EXPECT_FALSE(FolderSetFile(folder).Append(Folder(1)));
  EXPECT_FALSE(ExtSortFile(folder).Delete(1));
}

// The same on both record files: a record of each codec, and a record as a list reads it.
template <typename Codec>
class RecordSetTest : public ::testing::Test {};
using Codecs = ::testing::Types<FolderCodec, ExtSortCodec>;
TYPED_TEST_SUITE(RecordSetTest, Codecs);

// Sample<Codec>(i) gives record i for either codec, so the typed tests can compare with what a set
// reads back.
template <typename Codec>
typename Codec::Record Sample(int i);
template <>
FolderRecord Sample<FolderCodec>(int i) {
  return Folder(i);
}
template <>
ExtSortRecord Sample<ExtSortCodec>(int i) {
  const std::string n = std::to_string(i);
  // For example, i = 9 gives ".9" and "D:\Sort9\".
  return {"." + n, "D:\\Sort" + n + "\\"};
}

template <typename Codec>
typename Codec::Record StrippedOf(typename Codec::Record record) {
  // Codec::kFields names each text field by member pointer, so every field of either record type
  // is stripped without naming it.
  for (const auto& field : Codec::kFields) record.*field.member = StripStars(record.*field.member);
  return record;
}

TYPED_TEST(RecordSetTest, TrailingPartialRecordIsIgnoredThenOverwritten) {
  using Set = RecordSet<TypeParam>;
  constexpr size_t size = Set::kRecordSize;
  const struct {
    size_t length;
    int records;
  } cases[] = {{2 * size + 10, 2}, {2 * size + 1, 2}, {0, 0}, {1, 0}, {size - 1, 0}};
  for (const auto& c : cases) {
    TempFolder dir;
    const Set set(dir.path());
    const fs::path file = dir / TypeParam::kFileName;
    WriteBytes(file, std::string(c.length, 'x'));
    EXPECT_EQ(set.Count(), c.records) << c.length;
    EXPECT_EQ(set.ReadAll().size(), static_cast<size_t>(c.records));
    // Append writes right after the last whole record, over the partial tail. The file then ends
    // at exactly (records + 1) * size bytes, 3 * size in the first case.
    ASSERT_TRUE(set.Append(Sample<TypeParam>(9)));
    EXPECT_EQ(StrippedOf<TypeParam>(*set.Read(c.records + 1)), Sample<TypeParam>(9));
    EXPECT_EQ(fs::file_size(file), (c.records + 1) * size) << c.length;
  }
}

// A file the program never writes itself: 5 MB and 7 bytes, more records than a count holds
// and a partial record at its end. Reading, writing in place and refusing to append work as on
// any file, and a delete takes out that one record and nothing else.
TYPED_TEST(RecordSetTest, BigUnevenFileLosesOnlyTheDeletedRecord) {
  using Set = RecordSet<TypeParam>;
  // Five megabytes and seven bytes.
  const size_t length = 5 * 1024 * 1024 + 7;
  std::string big;
  big.reserve(length);
  // Encoded samples 1, 2, ... go in while a whole record still fits. The remaining bytes, fewer
  // than one record, become an 'x' partial tail.
  for (int i = 1; big.size() + Set::kRecordSize <= length; ++i) {
    big += Set::Encode(Sample<TypeParam>(i));
  }
  big.append(length - big.size(), 'x');
  // Deletes the first, second and last counted record, each from a fresh copy of the big file.
  for (const int k : {1, 2, kMaxRecords}) {
    SCOPED_TRACE(k);
    TempFolder dir;
    const Set set(dir.path());
    const fs::path file = dir / TypeParam::kFileName;
    std::string bytes = big;
    WriteBytes(file, bytes);
    EXPECT_EQ(set.Count(), kMaxRecords);
    EXPECT_EQ(set.ReadAll().size(), static_cast<size_t>(kMaxRecords));
    // Read(k) gives Sample(k) because the fill loop started at i = 1.
    EXPECT_EQ(StrippedOf<TypeParam>(*set.Read(k)), Sample<TypeParam>(k));
    // At the cap, Append is refused.
    EXPECT_FALSE(set.Append(Sample<TypeParam>(1)));
    ASSERT_TRUE(set.Delete(k));
    // Expected bytes are the original with only record k's slice removed, so records past the cap
    // and the partial tail must survive.
    bytes.erase((k - 1) * Set::kRecordSize, Set::kRecordSize);
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing megabytes; the size is
    // printed instead.
    EXPECT_TRUE(ReadBytes(file) == bytes) << "size " << fs::file_size(file);
    EXPECT_FALSE(fs::exists(dir / TypeParam::kScratchName));
  }
}

// A folder where a record file belongs (a user's mistake, a broken copy) holds no records;
// every write and delete is refused, and the folder and what it holds stay.
TYPED_TEST(RecordSetTest, FolderInPlaceOfARecordFileIsNoRecordsAndStays) {
  TempFolder dir;
  const RecordSet<TypeParam> set(dir.path());
  const fs::path file = dir / TypeParam::kFileName;
  // A directory with the record file's name, holding a file that must outlast every refused write.
  fs::create_directory(file);
  WriteBytes(file / "inside.txt", "kept");
  EXPECT_EQ(set.Count(), 0);
  EXPECT_FALSE(set.Read(1));
  EXPECT_TRUE(set.ReadAll().empty());
  EXPECT_TRUE(set.ReadAllNames().empty());
  EXPECT_FALSE(set.Append(Sample<TypeParam>(1)));
  EXPECT_FALSE(set.Write(1, Sample<TypeParam>(1)));
  EXPECT_FALSE(set.Delete(1));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(ReadBytes(file / "inside.txt"), "kept");
  EXPECT_FALSE(fs::exists(dir / TypeParam::kScratchName));
}

}  // namespace
}  // namespace vantro
