#include "data/record_files.h"

#include "data/encoding.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "data/file_io.h"
#include "data/file_replace.h"
#include "data/mapped_file.h"
#include "data/text_fields.h"

namespace vantro {

namespace fs = std::filesystem;

namespace {

// Opening a record file creates it when it is missing; a failure to do so is left to the
// operation that follows.
void CreateIfMissing(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec) || ec) return;
  std::ofstream create(file, std::ios::binary | std::ios::app);
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

std::int16_t RecordsIn(std::streamoff length, size_t record_size) {
  if (length <= 0) return 0;
  const auto records = static_cast<std::uintmax_t>(length) / record_size;
  return static_cast<std::int16_t>(std::min<std::uintmax_t>(records, kMaxRecords));
}

// The open file's length, with the read position left at its start.
std::streamoff LengthOf(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0);
  return in ? length : -1;
}

}  // namespace

RecordFile::RecordFile(fs::path file, size_t record_size)
    : file_(std::move(file)), record_size_(record_size) {}

std::int16_t RecordFile::Count() const {
  CreateIfMissing(file_);
  std::error_code ec;
  const std::uintmax_t length = fs::file_size(file_, ec);
  if (ec) return 0;
  return RecordsIn(static_cast<std::streamoff>(length), record_size_);
}

std::optional<std::string> RecordFile::Read(int k) const {
  CreateIfMissing(file_);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  if (k < 1 || k > RecordsIn(LengthOf(in), record_size_)) return std::nullopt;
  std::string record(record_size_, '\0');
  in.seekg(static_cast<std::streamoff>((k - 1) * record_size_));
  in.read(record.data(), static_cast<std::streamsize>(record_size_));
  if (static_cast<size_t>(in.gcount()) != record_size_) return std::nullopt;
  return record;
}

std::optional<std::string> RecordFile::ReadRecords() const {
  CreateIfMissing(file_);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  const size_t wanted = RecordsIn(LengthOf(in), record_size_) * record_size_;
  std::string bytes(wanted, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(wanted));
  if (static_cast<size_t>(in.gcount()) != wanted) return std::nullopt;
  return bytes;
}

std::string RecordFile::ReadAll() const {
  return ReadRecords().value_or(std::string());
}

bool RecordFile::ForEach(const std::function<void(std::string_view record)>& visit) const {
  return ForEachBlock([&](std::string_view block) {
    for (size_t at = 0; at < block.size(); at += record_size_) {
      visit(block.substr(at, record_size_));
    }
  });
}

bool RecordFile::ForEachBlock(const std::function<void(std::string_view records)>& visit) const {
  CreateIfMissing(file_);
  // Seen in place: the records are not copied before they are visited.
  const MappedFile mapped(file_);
  if (!mapped.ok()) return false;
  const size_t records =
      RecordsIn(static_cast<std::streamoff>(mapped.bytes().size()), record_size_);
  if (records > 0) visit(mapped.bytes().substr(0, records * record_size_));
  return true;
}

bool RecordFile::Write(int k, std::string_view record) const {
  return WriteAt(k, record);
}

bool RecordFile::Append(std::string_view record) const {
  return WriteAt(std::nullopt, record);
}

bool RecordFile::WriteAt(std::optional<int> k, std::string_view record) const {
  if (record.size() != record_size_ || IsReadOnlyFile(file_)) return false;
  CreateIfMissing(file_);
  std::fstream io(file_, std::ios::binary | std::ios::in | std::ios::out);
  if (!io) return false;
  const std::int16_t count = RecordsIn(LengthOf(io), record_size_);
  const int target = k.value_or(count + 1);
  if (target < 1 || target > count + 1 || target > kMaxRecords) return false;
  io.seekp(static_cast<std::streamoff>((target - 1) * record_size_));
  io.write(record.data(), static_cast<std::streamsize>(record.size()));
  io.close();
  return !io.fail();
}

bool RecordFile::CopyAllExcept(int k, const fs::path& scratch) const {
  // A leftover scratch file from an interrupted deletion must never reach ReplaceWith: every
  // failure below removes it, and success truncates it first. A data file that cannot be read
  // whole must not turn into a shorter one, and only record k goes: records past the most a
  // count can hold and a trailing partial record are copied as they are.
  CreateIfMissing(file_);
  std::optional<std::string> bytes = IsReadOnlyFile(file_) ? std::nullopt : ReadWholeFile(file_);
  if (!bytes) {
    RemoveQuietly(scratch);
    return false;
  }
  std::string& all = *bytes;
  if (k >= 1 && k <= RecordsIn(static_cast<std::streamoff>(all.size()), record_size_)) {
    all.erase(static_cast<size_t>(k - 1) * record_size_, record_size_);
  }
  std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
  out.write(all.data(), static_cast<std::streamsize>(all.size()));
  out.close();
  if (out.fail()) {
    RemoveQuietly(scratch);
    return false;
  }
  return true;
}

bool RecordFile::ReplaceWith(const fs::path& scratch) const {
  std::error_code ec;
  if (!fs::is_regular_file(scratch, ec)) return false;
  if (IsReadOnlyFile(file_) || !ReplaceFileAtomically(scratch, file_)) {
    RemoveQuietly(scratch);
    return false;
  }
  return true;
}

// ---- Folder set file ---------------------------------------------------------------------

namespace {

RecordFile FolderSetFile(const fs::path& folder) {
  return RecordFile(folder / kFolderSetFileName, kFolderRecordSize);
}

fs::path FolderSetScratch(const fs::path& folder) {
  return folder / kFolderSetScratchName;
}

}  // namespace

std::string EncodeFolderRecord(const FolderRecord& record) {
  return EncodeField(record.FolderName, kFolderNameWidth) +
         EncodeField(record.FolderPath, kFolderPathWidth) +
         EncodeField(record.FolderHotKey, kFolderHotKeyWidth);
}

FolderRecord DecodeFolderRecord(std::string_view bytes, StarFill fill) {
  return FolderRecord{
      DecodeField(bytes.substr(0, kFolderNameWidth), fill),
      DecodeField(bytes.substr(kFolderNameWidth, kFolderPathWidth), fill),
      DecodeField(bytes.substr(kFolderNameWidth + kFolderPathWidth, kFolderHotKeyWidth), fill)};
}

std::int16_t CountFolderRecords(const fs::path& folder) {
  return FolderSetFile(folder).Count();
}

std::optional<FolderRecord> ReadFolderRecord(const fs::path& folder, int k) {
  const std::optional<std::string> bytes = FolderSetFile(folder).Read(k);
  if (!bytes) return std::nullopt;
  return DecodeFolderRecord(*bytes);
}

std::vector<FolderRecord> ReadAllFolderRecords(const fs::path& folder, StarFill fill) {
  const RecordFile file = FolderSetFile(folder);
  std::vector<FolderRecord> records;
  records.reserve(file.Count());
  file.ForEach([&](std::string_view bytes) { records.push_back(DecodeFolderRecord(bytes, fill)); });
  return records;
}

void AppendAllFolderNames(const fs::path& folder, PackedTexts* names) {
  const RecordFile file = FolderSetFile(folder);
  const size_t count = static_cast<size_t>(file.Count());
  // Most names are short: room for one byte per byte of every field; the list grows if not.
  names->reserve(count, count * kFolderNameWidth);
  file.ForEachBlock([&](std::string_view block) {
    AppendStrippedFields(block, kFolderRecordSize, 0, kFolderNameWidth, names);
  });
}

PackedTexts ReadAllFolderNames(const fs::path& folder) {
  PackedTexts names;
  AppendAllFolderNames(folder, &names);
  return names;
}

namespace {

bool Storable(const FolderRecord& r) {
  return FitsGbk(r.FolderName) && FitsGbk(r.FolderPath) && FitsGbk(r.FolderHotKey);
}
bool Storable(const ExtSortRecord& r) {
  return FitsGbk(r.ExtName) && FitsGbk(r.ExtPath);
}

}  // namespace

bool WriteFolderRecord(const fs::path& folder, int k, const FolderRecord& record) {
  return Storable(record) && FolderSetFile(folder).Write(k, EncodeFolderRecord(record));
}

bool AppendFolderRecord(const fs::path& folder, const FolderRecord& record) {
  return Storable(record) && FolderSetFile(folder).Append(EncodeFolderRecord(record));
}

bool DelFolderRecord(const fs::path& folder, int k) {
  return FolderSetFile(folder).CopyAllExcept(k, FolderSetScratch(folder));
}

bool ReplaceFolderSetFile(const fs::path& folder) {
  return FolderSetFile(folder).ReplaceWith(FolderSetScratch(folder));
}

bool DeleteFolderRecord(const fs::path& folder, int k) {
  return DelFolderRecord(folder, k) && ReplaceFolderSetFile(folder);
}

// ---- Extension sort file -----------------------------------------------------------------

namespace {

RecordFile ExtSortFile(const fs::path& folder) {
  return RecordFile(folder / kExtSortFileName, kExtSortRecordSize);
}

fs::path ExtSortScratch(const fs::path& folder) {
  return folder / kExtSortScratchName;
}

}  // namespace

std::string EncodeExtSortRecord(const ExtSortRecord& record) {
  return EncodeField(record.ExtName, kExtNameWidth) + EncodeField(record.ExtPath, kExtPathWidth);
}

ExtSortRecord DecodeExtSortRecord(std::string_view bytes, StarFill fill) {
  return ExtSortRecord{DecodeField(bytes.substr(0, kExtNameWidth), fill),
                       DecodeField(bytes.substr(kExtNameWidth, kExtPathWidth), fill)};
}

std::int16_t CountExtSortRecords(const fs::path& folder) {
  return ExtSortFile(folder).Count();
}

std::optional<ExtSortRecord> ReadExtSortRecord(const fs::path& folder, int k) {
  const std::optional<std::string> bytes = ExtSortFile(folder).Read(k);
  if (!bytes) return std::nullopt;
  return DecodeExtSortRecord(*bytes);
}

std::vector<ExtSortRecord> ReadAllExtSortRecords(const fs::path& folder, StarFill fill) {
  const RecordFile file = ExtSortFile(folder);
  std::vector<ExtSortRecord> records;
  records.reserve(file.Count());
  file.ForEach(
      [&](std::string_view bytes) { records.push_back(DecodeExtSortRecord(bytes, fill)); });
  return records;
}

bool WriteExtSortRecord(const fs::path& folder, int k, const ExtSortRecord& record) {
  return Storable(record) && ExtSortFile(folder).Write(k, EncodeExtSortRecord(record));
}

bool AppendExtSortRecord(const fs::path& folder, const ExtSortRecord& record) {
  return Storable(record) && ExtSortFile(folder).Append(EncodeExtSortRecord(record));
}

bool DelExtSortRecord(const fs::path& folder, int k) {
  return ExtSortFile(folder).CopyAllExcept(k, ExtSortScratch(folder));
}

bool ReplaceExtSortFile(const fs::path& folder) {
  return ExtSortFile(folder).ReplaceWith(ExtSortScratch(folder));
}

bool DeleteExtSortRecord(const fs::path& folder, int k) {
  return DelExtSortRecord(folder, k) && ReplaceExtSortFile(folder);
}

}  // namespace vantro
