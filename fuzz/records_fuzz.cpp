// The record decoders on any 160 and 108 bytes: fields that code page 936 holds within their
// width come back the same after encoding and decoding again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/encoding.h"
#include "data/record_files.h"
#include "data/text_fields.h"
#include "fuzz_check.h"

namespace {

bool Fits(const std::string& field, size_t width) {
  return vantro::FitsGbk(field) && vantro::Utf8ToGbk(field).size() <= width;
}

// A field that fits is stored and read back as itself, followed by its "*" fill; a field that
// fills its width exactly comes back exactly.
void CheckField(const std::string& field, size_t width) {
  const std::string stored = vantro::EncodeField(field, width);
  FUZZ_CHECK(stored.size() == width);
  if (!Fits(field, width)) return;
  const std::string again = vantro::DecodeField(stored);
  FUZZ_CHECK(vantro::StripStars(again) == vantro::StripStars(field));
  FUZZ_CHECK(again.compare(0, field.size(), field) == 0);
  if (vantro::Utf8ToGbk(field).size() == width) FUZZ_CHECK(again == field);
}

// Decoding without the fill is the same as removing it afterwards.
void CheckStrip(std::string_view bytes) {
  const std::string kept = vantro::DecodeField(bytes);
  const std::string stripped = vantro::DecodeField(bytes, vantro::StarFill::kStrip);
  FUZZ_CHECK(stripped == vantro::StripStars(kept));
  std::string buffer(bytes.size() * 3 + 1, '\0');
  char* end = vantro::DecodeStrippedFieldInto(bytes, buffer.data());
  FUZZ_CHECK(std::string(buffer.data(), end) == stripped);
}

// The bulk reader of one field of many records gives what decoding each field gives.
void CheckBulk(std::string_view input) {
  constexpr size_t kRecord = 12;
  constexpr size_t kOffset = 2;
  constexpr size_t kWidth = 9;
  vantro::PackedTexts texts{"before"};
  vantro::AppendStrippedFields(input, kRecord, kOffset, kWidth, &texts);
  FUZZ_CHECK(texts.size() == 1 + input.size() / kRecord);
  for (size_t i = 1; i < texts.size(); ++i) {
    const std::string_view field = input.substr((i - 1) * kRecord + kOffset, kWidth);
    FUZZ_CHECK(texts[i] == vantro::DecodeField(field, vantro::StarFill::kStrip));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckBulk(bytes);
  bytes.resize(vantro::kFolderRecordSize, '*');
  const std::string_view folder_bytes = bytes;
  const std::string_view ext_bytes = folder_bytes.substr(0, vantro::kExtSortRecordSize);

  const vantro::FolderRecord folder = vantro::DecodeFolderRecord(folder_bytes);
  CheckField(folder.FolderName, vantro::kFolderNameWidth);
  CheckField(folder.FolderPath, vantro::kFolderPathWidth);
  CheckField(folder.FolderHotKey, vantro::kFolderHotKeyWidth);
  CheckStrip(folder_bytes.substr(0, vantro::kFolderNameWidth));
  CheckStrip(folder_bytes.substr(vantro::kFolderNameWidth, vantro::kFolderPathWidth));
  if (Fits(folder.FolderName, vantro::kFolderNameWidth) &&
      Fits(folder.FolderPath, vantro::kFolderPathWidth) &&
      Fits(folder.FolderHotKey, vantro::kFolderHotKeyWidth)) {
    const std::string stored = vantro::EncodeFolderRecord(folder);
    FUZZ_CHECK(stored.size() == vantro::kFolderRecordSize);
    const vantro::FolderRecord again = vantro::DecodeFolderRecord(stored);
    FUZZ_CHECK(vantro::StripStars(again.FolderName) == vantro::StripStars(folder.FolderName));
    FUZZ_CHECK(vantro::StripStars(again.FolderPath) == vantro::StripStars(folder.FolderPath));
    FUZZ_CHECK(vantro::StripStars(again.FolderHotKey) == vantro::StripStars(folder.FolderHotKey));
    if (stored == folder_bytes) FUZZ_CHECK(again == folder);
  }

  const vantro::ExtSortRecord ext = vantro::DecodeExtSortRecord(ext_bytes);
  CheckField(ext.ExtName, vantro::kExtNameWidth);
  CheckField(ext.ExtPath, vantro::kExtPathWidth);
  if (Fits(ext.ExtName, vantro::kExtNameWidth) && Fits(ext.ExtPath, vantro::kExtPathWidth)) {
    const std::string stored = vantro::EncodeExtSortRecord(ext);
    FUZZ_CHECK(stored.size() == vantro::kExtSortRecordSize);
    const vantro::ExtSortRecord again = vantro::DecodeExtSortRecord(stored);
    FUZZ_CHECK(vantro::StripStars(again.ExtName) == vantro::StripStars(ext.ExtName));
    FUZZ_CHECK(vantro::StripStars(again.ExtPath) == vantro::StripStars(ext.ExtPath));
    if (stored == ext_bytes) FUZZ_CHECK(again == ext);
  }
  return 0;
}
