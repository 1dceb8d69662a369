/*
 * Gives raw access to files of fixed-length records, and on top of it typed record sets whose
 * codecs list each field's member and width. Every RecordFile call opens the file (creating it
 * when missing), works and closes it, so the count is worked out from the length each time and
 * capped at kMaxRecords. RecordSet encodes and decodes records field by field and forwards to
 * RecordFile. A deletion copies every other record into a scratch file and then swaps it in, so
 * WriteScratchWithout has to run before ReplaceByScratch.
 */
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
  // An error while checking is treated like an existing file, so nothing is created when the state
  // is unknown; append mode creates the file without truncating it.
  if (fs::exists(file, ec) || ec) return;
  std::ofstream create(file, std::ios::binary | std::ios::app);
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

std::int16_t RecordsIn(std::streamoff length, size_t record_size) {
  // A negative length (LengthOf's failure value) or an empty file gives no records.
  if (length <= 0) return 0;
  const auto records = static_cast<std::uintmax_t>(length) / record_size;
  // A 330-byte file of 160-byte records holds 2 records; its last 10 bytes are no record.
  return static_cast<std::int16_t>(std::min<std::uintmax_t>(records, kMaxRecords));
}

// The open file's length, with the read position left at its start.
std::streamoff LengthOf(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0);
  // A failed seek or tellg gives -1, which RecordsIn turns into zero records.
  return in ? length : -1;
}

}  // namespace

RecordFile::RecordFile(fs::path file, size_t record_size)
    : file_(std::move(file)), record_size_(record_size) {}

std::int16_t RecordFile::Count() const {
  CreateIfMissing(file_);
  std::error_code ec;
  const std::uintmax_t length = fs::file_size(file_, ec);
  // A length that cannot be read counts as no records rather than as an error.
  if (ec) return 0;
  return RecordsIn(static_cast<std::streamoff>(length), record_size_);
}

std::optional<std::string> RecordFile::Read(int k) const {
  CreateIfMissing(file_);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  // k is checked against the current length, so a trailing partial record or a record past
  // kMaxRecords is never returned.
  if (k < 1 || k > RecordsIn(LengthOf(in), record_size_)) return std::nullopt;
  std::string record(record_size_, '\0');
  // Record k starts at (k - 1) * size: record 3 of 160-byte records begins at byte 320.
  in.seekg(static_cast<std::streamoff>((k - 1) * record_size_));
  in.read(record.data(), static_cast<std::streamsize>(record_size_));
  // If the file got shorter after the length was read, the short read returns nothing.
  if (static_cast<size_t>(in.gcount()) != record_size_) return std::nullopt;
  return record;
}

std::optional<std::string> RecordFile::ReadRecords() const {
  CreateIfMissing(file_);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  // Only whole counted records are read; a trailing partial record and anything past kMaxRecords
  // are left out.
  const size_t wanted = RecordsIn(LengthOf(in), record_size_) * record_size_;
  std::string bytes(wanted, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(wanted));
  if (static_cast<size_t>(in.gcount()) != wanted) return std::nullopt;
  return bytes;
}

std::string RecordFile::ReadAll() const {
  // A failed read gives an empty string, the same as an empty file.
  return ReadRecords().value_or(std::string());
}

bool RecordFile::ForEach(const std::function<void(std::string_view record)>& visit) const {
  return ForEachBlock([&](std::string_view block) {
    // The block holds whole records only, so no slice is short.
    for (size_t at = 0; at < block.size(); at += record_size_) {
      visit(block.substr(at, record_size_));
    }
  });
}

bool RecordFile::ForEachBlock(const std::function<void(std::string_view records)>& visit) const {
  CreateIfMissing(file_);
  // Seen in place: the records are not copied before they are visited.
  const MappedFile mapped(file_);
  // False comes only from a failed mapping; an empty file maps and visits nothing.
  if (!mapped.ok()) return false;
  const size_t records =
      RecordsIn(static_cast<std::streamoff>(mapped.bytes().size()), record_size_);
  // The views handed out are valid only during visit, because the mapping is released when mapped
  // goes out of scope.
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
  // A record of the wrong length is refused before the file is created or opened.
  if (record.size() != record_size_ || IsReadOnlyFile(file_)) return false;
  CreateIfMissing(file_);
  std::fstream io(file_, std::ios::binary | std::ios::in | std::ios::out);
  if (!io) return false;
  const std::int16_t count = RecordsIn(LengthOf(io), record_size_);
  // Append targets count + 1: with 2 records it writes record 3 at byte 320 and overwrites any
  // trailing partial record there.
  const int target = k.value_or(count + 1);
  // A full file of 32767 records refuses any further append.
  if (target < 1 || target > count + 1 || target > kMaxRecords) return false;
  io.seekp(static_cast<std::streamoff>((target - 1) * record_size_));
  io.write(record.data(), static_cast<std::streamsize>(record.size()));
  // Closing before the fail() check makes a failed flush on close count as a failed write.
  io.close();
  return !io.fail();
}

bool RecordFile::CopyAllExcept(int k, const fs::path& scratch) const {
  // A leftover scratch file from an interrupted deletion must never reach ReplaceWith: every
  // failure below removes it, and success truncates it first. A data file that cannot be read
  // whole must not turn into a shorter one, and only record k goes: records past the most a
  // count can hold and a trailing partial record are copied as they are.
  CreateIfMissing(file_);
  // A read-only data file is handled like one that cannot be read whole: no scratch file comes out
  // of it.
  std::optional<std::string> bytes = IsReadOnlyFile(file_) ? std::nullopt : ReadWholeFile(file_);
  if (!bytes) {
    RemoveQuietly(scratch);
    return false;
  }
  std::string& all = *bytes;
  // With k = 2 and 160-byte records, bytes 160 to 319 go; every byte after the counted records
  // stays.
  if (k >= 1 && k <= RecordsIn(static_cast<std::streamoff>(all.size()), record_size_)) {
    all.erase(static_cast<size_t>(k - 1) * record_size_, record_size_);
  }
  // trunc empties any leftover scratch file before the new contents are written.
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
  // Without a scratch file (the first step failed or never ran), the call is refused and nothing
  // is touched.
  if (!fs::is_regular_file(scratch, ec)) return false;
  if (IsReadOnlyFile(file_) || !ReplaceFileAtomically(scratch, file_)) {
    RemoveQuietly(scratch);
    return false;
  }
  return true;
}

// ---- The two record files ---------------------------------------------------------------

namespace {

// Whether code page 936 holds every field: a record that it cannot hold is never stored.
template <typename Codec>
bool Storable(const typename Codec::Record& record) {
  for (const auto& field : Codec::kFields) {
    // One field that code page 936 cannot hold refuses the whole record.
    if (!FitsGbk(record.*field.member)) return false;
  }
  return true;
}

}  // namespace

template <typename Codec>
RecordSet<Codec>::RecordSet(const fs::path& folder)
    : file_(folder / Codec::kFileName, kRecordSize), scratch_(folder / Codec::kScratchName) {}

template <typename Codec>
std::string RecordSet<Codec>::Encode(const Record& record) {
  std::string bytes;
  bytes.reserve(kRecordSize);
  // Fields are laid out in kFields order, each at its own width, so the sum of the widths is
  // kRecordSize.
  for (const auto& field : Codec::kFields) bytes += EncodeField(record.*field.member, field.width);
  return bytes;
}

template <typename Codec>
typename RecordSet<Codec>::Record RecordSet<Codec>::Decode(std::string_view bytes, StarFill fill) {
  Record record;
  size_t at = 0;
  for (const auto& field : Codec::kFields) {
    // at moves on by each width: for FolderCodec the fields start at 0, 40 and 140.
    record.*field.member = DecodeField(bytes.substr(at, field.width), fill);
    at += field.width;
  }
  return record;
}

template <typename Codec>
std::int16_t RecordSet<Codec>::Count() const {
  return file_.Count();
}

template <typename Codec>
std::optional<typename RecordSet<Codec>::Record> RecordSet<Codec>::Read(int k) const {
  const std::optional<std::string> bytes = file_.Read(k);
  if (!bytes) return std::nullopt;
  return Decode(*bytes);
}

template <typename Codec>
std::vector<typename RecordSet<Codec>::Record> RecordSet<Codec>::ReadAll(StarFill fill) const {
  std::vector<Record> records;
  // Count only sizes the reservation; the records themselves come from one pass over the mapped
  // file.
  records.reserve(file_.Count());
  file_.ForEach([&](std::string_view bytes) { records.push_back(Decode(bytes, fill)); });
  return records;
}

template <typename Codec>
void RecordSet<Codec>::AppendAllNames(PackedTexts* names) const {
  // The name is the first field, so it sits at offset 0 of every record, kNameWidth bytes wide,
  // with records kRecordSize bytes apart.
  constexpr size_t kNameWidth = Codec::kFields[0].width;
  const size_t count = static_cast<size_t>(file_.Count());
  // Most names are short: room for one byte per byte of every field; the list grows if not.
  names->reserve(count, count * kNameWidth);
  file_.ForEachBlock([&](std::string_view block) {
    AppendStrippedFields(block, kRecordSize, 0, kNameWidth, names);
  });
}

template <typename Codec>
PackedTexts RecordSet<Codec>::ReadAllNames() const {
  PackedTexts names;
  AppendAllNames(&names);
  return names;
}

template <typename Codec>
bool RecordSet<Codec>::Write(int k, const Record& record) const {
  // Storable runs first, so a refused record never opens or creates the file.
  return Storable<Codec>(record) && file_.Write(k, Encode(record));
}

template <typename Codec>
bool RecordSet<Codec>::Append(const Record& record) const {
  return Storable<Codec>(record) && file_.Append(Encode(record));
}

template <typename Codec>
bool RecordSet<Codec>::WriteScratchWithout(int k) const {
  return file_.CopyAllExcept(k, scratch_);
}

template <typename Codec>
bool RecordSet<Codec>::ReplaceByScratch() const {
  return file_.ReplaceWith(scratch_);
}

template <typename Codec>
bool RecordSet<Codec>::Delete(int k) const {
  // The replace runs only after the scratch file was written.
  return WriteScratchWithout(k) && ReplaceByScratch();
}

// These explicit instantiations match the extern declarations, so the template bodies are compiled
// only here.
template class RecordSet<FolderCodec>;
template class RecordSet<ExtSortCodec>;

}  // namespace vantro
