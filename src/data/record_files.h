// The two record files in the program folder: the folder set (FolderSet.dat) and the extension
// sort rules (ExtNameSort.dat). Both are headerless files of fixed-length records made of
// "*"-filled code page 936 text fields (see text_fields.h). Records are numbered from 1.
//
// Every operation opens its file, does its work and closes it again; nothing is cached. Opening
// creates a missing file empty, readers included. A record with a field that code page 936
// cannot hold is refused (the writer returns false and nothing is written): a stored path is
// never changed on the way in. Errors (a read-only file or folder, a file
// held by another program) never throw: writers return false and leave the stored data as it
// was, readers return what they could read (nothing, or no record).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text_fields.h"

namespace vantro {

// Record numbers and counts are 16-bit: a file holds at most this many records.
inline constexpr int kMaxRecords = 32767;

// A file of fixed-length records, seen as raw bytes. The count is the file length divided by
// the record length, rounded down (a trailing partial record is no record) and capped at
// kMaxRecords.
class RecordFile {
 public:
  RecordFile(std::filesystem::path file, size_t record_size);

  const std::filesystem::path& file() const { return file_; }
  size_t record_size() const { return record_size_; }

  std::int16_t Count() const;
  // Record k (1 <= k <= Count()), or nothing.
  std::optional<std::string> Read(int k) const;
  // All records, back to back, read in one go.
  std::string ReadAll() const;
  // Hands every record to `visit`, in order, reading the file once.
  // Returns false when the file could not be opened or read to the end.
  bool ForEach(const std::function<void(std::string_view record)>& visit) const;
  // The same with all the records at once (back to back), seen in place in the file.
  bool ForEachBlock(const std::function<void(std::string_view records)>& visit) const;
  // Writes record k, replacing it when k <= Count() and extending the file when k is Count()+1
  // (over a trailing partial record). Any other k, or a record of the wrong length, is refused.
  bool Write(int k, std::string_view record) const;
  bool Append(std::string_view record) const;
  // Writes the whole file except record k into `scratch`, which is emptied first: the other
  // records in order, and whatever follows the counted ones (records past kMaxRecords, a
  // trailing partial record) unchanged. A k outside 1..Count() copies the file as it is. On
  // failure the scratch file is removed.
  bool CopyAllExcept(int k, const std::filesystem::path& scratch) const;
  // Replaces the file by `scratch` in one atomic step. On failure the file stays as it was and
  // the scratch file is removed.
  bool ReplaceWith(const std::filesystem::path& scratch) const;

 private:
  std::optional<std::string> ReadRecords() const;
  bool WriteAt(std::optional<int> k, std::string_view record) const;

  std::filesystem::path file_;
  size_t record_size_;
};

// ---- The two record files ---------------------------------------------------------------

// One text field of a record: the member that holds it and its width in the file, in bytes.
template <typename Record>
struct RecordField {
  std::string Record::*member;
  size_t width;
};

inline constexpr size_t kFolderNameWidth = 40;
inline constexpr size_t kFolderPathWidth = 100;
inline constexpr size_t kFolderHotKeyWidth = 20;

// One target folder. Fields read from the file still carry their "*" fill (StripStars).
struct FolderRecord {
  std::string FolderName;
  std::string FolderPath;
  std::string FolderHotKey;

  bool operator==(const FolderRecord&) const = default;
};

inline constexpr size_t kExtNameWidth = 8;
inline constexpr size_t kExtPathWidth = 100;

// One auto-sort rule; record 1 is the default rule. Fields read still carry their "*" fill.
struct ExtSortRecord {
  std::string ExtName;
  std::string ExtPath;

  bool operator==(const ExtSortRecord&) const = default;
};

// A codec says what one record file holds: its record, its fields in the order of the file (the
// first is the name a list shows), the file's name and the scratch file a deletion writes, both
// in the program folder.
struct FolderCodec {
  using Record = FolderRecord;
  static constexpr char kFileName[] = "FolderSet.dat";
  static constexpr char kScratchName[] = "Temp.dat";
  static constexpr RecordField<FolderRecord> kFields[] = {
      {&FolderRecord::FolderName, kFolderNameWidth},
      {&FolderRecord::FolderPath, kFolderPathWidth},
      {&FolderRecord::FolderHotKey, kFolderHotKeyWidth}};
};

struct ExtSortCodec {
  using Record = ExtSortRecord;
  static constexpr char kFileName[] = "ExtNameSort.dat";
  static constexpr char kScratchName[] = "Temp2.dat";
  static constexpr RecordField<ExtSortRecord> kFields[] = {
      {&ExtSortRecord::ExtName, kExtNameWidth}, {&ExtSortRecord::ExtPath, kExtPathWidth}};
};

// The length of a codec's record: its fields' widths added up.
template <typename Codec>
constexpr size_t RecordSizeOf() {
  size_t size = 0;
  for (const auto& field : Codec::kFields) size += field.width;
  return size;
}

// One record file of the program folder, seen as records of its codec. Cheap to make: it only
// names the files; every operation opens, works and closes as RecordFile does.
template <typename Codec>
class RecordSet {
 public:
  using Record = typename Codec::Record;
  static constexpr size_t kRecordSize = RecordSizeOf<Codec>();

  // `folder` is the program folder; the file and its scratch file live in it.
  explicit RecordSet(const std::filesystem::path& folder);

  // Every field by EncodeField, back to back: exactly kRecordSize bytes.
  static std::string Encode(const Record& record);
  // `bytes` (kRecordSize of them) back to fields by DecodeField.
  static Record Decode(std::string_view bytes, StarFill fill = StarFill::kKeep);

  std::int16_t Count() const;
  std::optional<Record> Read(int k) const;
  // Every record, reading the file once: the same records as Read for 1..N, or with
  // StarFill::kStrip the same after StripStars on every field (what a list shows), decoded
  // without the fill in the first place.
  std::vector<Record> ReadAll(StarFill fill = StarFill::kKeep) const;
  // Every record's name (the first field) as a list shows it (fill removed, cut at the first
  // NUL), reading the file once and decoding nothing else, appended to `names`.
  void AppendAllNames(PackedTexts* names) const;
  PackedTexts ReadAllNames() const;
  bool Write(int k, const Record& record) const;
  bool Append(const Record& record) const;
  // Deleting record k takes two steps: WriteScratchWithout writes every other record into the
  // scratch file, ReplaceByScratch puts the scratch file in place of the record file. Delete
  // does both.
  bool WriteScratchWithout(int k) const;
  bool ReplaceByScratch() const;
  bool Delete(int k) const;

  const RecordFile& file() const { return file_; }
  const std::filesystem::path& scratch() const { return scratch_; }

 private:
  RecordFile file_;
  std::filesystem::path scratch_;
};

extern template class RecordSet<FolderCodec>;
extern template class RecordSet<ExtSortCodec>;

// FolderSet.dat: the user's target folders; record k is selected by hotkey 4 + k.
using FolderSetFile = RecordSet<FolderCodec>;
// ExtNameSort.dat: the auto-sort rules; record 1 is the default rule.
using ExtSortFile = RecordSet<ExtSortCodec>;

inline constexpr const auto& kFolderSetFileName = FolderCodec::kFileName;
inline constexpr const auto& kFolderSetScratchName = FolderCodec::kScratchName;
inline constexpr size_t kFolderRecordSize = FolderSetFile::kRecordSize;
inline constexpr const auto& kExtSortFileName = ExtSortCodec::kFileName;
inline constexpr const auto& kExtSortScratchName = ExtSortCodec::kScratchName;
inline constexpr size_t kExtSortRecordSize = ExtSortFile::kRecordSize;

}  // namespace vantro
