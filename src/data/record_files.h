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

// ---- Folder set file ---------------------------------------------------------------------

inline constexpr char kFolderSetFileName[] = "FolderSet.dat";
inline constexpr char kFolderSetScratchName[] = "Temp.dat";
inline constexpr size_t kFolderNameWidth = 40;
inline constexpr size_t kFolderPathWidth = 100;
inline constexpr size_t kFolderHotKeyWidth = 20;
inline constexpr size_t kFolderRecordSize =
    kFolderNameWidth + kFolderPathWidth + kFolderHotKeyWidth;

// One target folder. Fields read from the file still carry their "*" fill (StripStars).
struct FolderRecord {
  std::string FolderName;
  std::string FolderPath;
  std::string FolderHotKey;

  bool operator==(const FolderRecord&) const = default;
};

std::string EncodeFolderRecord(const FolderRecord& record);
FolderRecord DecodeFolderRecord(std::string_view bytes, StarFill fill = StarFill::kKeep);

// `folder` is the program folder; the file and its scratch file live in it.
std::int16_t CountFolderRecords(const std::filesystem::path& folder);
std::optional<FolderRecord> ReadFolderRecord(const std::filesystem::path& folder, int k);
// Every record, reading the file once: the same records as ReadFolderRecord for 1..N, or with
// StarFill::kStrip the same after StripStars on every field (what a list shows), decoded
// without the fill in the first place.
std::vector<FolderRecord> ReadAllFolderRecords(const std::filesystem::path& folder,
                                               StarFill fill = StarFill::kKeep);
// Every folder's name as the folder list shows it (fill removed, cut at the first NUL), reading
// the file once and decoding nothing else, appended to `names`.
void AppendAllFolderNames(const std::filesystem::path& folder, PackedTexts* names);
PackedTexts ReadAllFolderNames(const std::filesystem::path& folder);
bool WriteFolderRecord(const std::filesystem::path& folder, int k, const FolderRecord& record);
bool AppendFolderRecord(const std::filesystem::path& folder, const FolderRecord& record);
// Deleting record k takes two steps: DelFolderRecord writes every other record into Temp.dat,
// ReplaceFolderSetFile puts Temp.dat in place of FolderSet.dat. DeleteFolderRecord does both.
bool DelFolderRecord(const std::filesystem::path& folder, int k);
bool ReplaceFolderSetFile(const std::filesystem::path& folder);
bool DeleteFolderRecord(const std::filesystem::path& folder, int k);

// ---- Extension sort file -----------------------------------------------------------------

inline constexpr char kExtSortFileName[] = "ExtNameSort.dat";
inline constexpr char kExtSortScratchName[] = "Temp2.dat";
inline constexpr size_t kExtNameWidth = 8;
inline constexpr size_t kExtPathWidth = 100;
inline constexpr size_t kExtSortRecordSize = kExtNameWidth + kExtPathWidth;

// One auto-sort rule; record 1 is the default rule. Fields read still carry their "*" fill.
struct ExtSortRecord {
  std::string ExtName;
  std::string ExtPath;

  bool operator==(const ExtSortRecord&) const = default;
};

std::string EncodeExtSortRecord(const ExtSortRecord& record);
ExtSortRecord DecodeExtSortRecord(std::string_view bytes, StarFill fill = StarFill::kKeep);

std::int16_t CountExtSortRecords(const std::filesystem::path& folder);
std::optional<ExtSortRecord> ReadExtSortRecord(const std::filesystem::path& folder, int k);
// As ReadAllFolderRecords.
std::vector<ExtSortRecord> ReadAllExtSortRecords(const std::filesystem::path& folder,
                                                 StarFill fill = StarFill::kKeep);
bool WriteExtSortRecord(const std::filesystem::path& folder, int k, const ExtSortRecord& record);
bool AppendExtSortRecord(const std::filesystem::path& folder, const ExtSortRecord& record);
// Deleting rule k: DelExtSortRecord writes every other rule into Temp2.dat, ReplaceExtSortFile
// puts Temp2.dat in place of ExtNameSort.dat. DeleteExtSortRecord does both.
bool DelExtSortRecord(const std::filesystem::path& folder, int k);
bool ReplaceExtSortFile(const std::filesystem::path& folder);
bool DeleteExtSortRecord(const std::filesystem::path& folder, int k);

}  // namespace vantro
