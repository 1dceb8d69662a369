// The record decoders on any 160 and 108 bytes: fields that code page 936 holds within their
// width come back the same after encoding and decoding again.
#include <algorithm>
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

// Both record files' codecs: every field decodes as DecodeField decodes it alone, and a record
// whose fields all fit is stored in kRecordSize bytes and read back field by field.
template <typename Codec>
void CheckRecord(std::string_view bytes) {
  using Set = vantro::RecordSet<Codec>;
  bytes = bytes.substr(0, Set::kRecordSize);
  const typename Set::Record record = Set::Decode(bytes);
  bool fits = true;
  size_t at = 0;
  for (const auto& field : Codec::kFields) {
    CheckField(record.*field.member, field.width);
    CheckStrip(bytes.substr(at, field.width));
    fits = fits && Fits(record.*field.member, field.width);
    at += field.width;
  }
  if (!fits) return;
  const std::string stored = Set::Encode(record);
  FUZZ_CHECK(stored.size() == Set::kRecordSize);
  const typename Set::Record again = Set::Decode(stored);
  for (const auto& field : Codec::kFields) {
    FUZZ_CHECK(vantro::StripStars(again.*field.member) == vantro::StripStars(record.*field.member));
  }
  if (stored == bytes) FUZZ_CHECK(again == record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckBulk(bytes);
  bytes.resize(std::max(vantro::kFolderRecordSize, vantro::kExtSortRecordSize), '*');
  CheckRecord<vantro::FolderCodec>(bytes);
  CheckRecord<vantro::ExtSortCodec>(bytes);
  return 0;
}
