/*
 * Texts live back to back in one buffer, and ends_ holds each text's end offset, so used() is the
 * last end. Clearing ends_ makes the buffer reusable without releasing it, and callers may write
 * in place through Grow and then Commit or CommitEach.
 */
#include "data/packed_texts.h"

#include <algorithm>
#include <cstring>

namespace vantro {

PackedTexts::PackedTexts(std::initializer_list<std::string_view> texts) {
  size_t bytes = 0;
  for (const std::string_view text : texts) bytes += text.size();
  reserve(texts.size(), bytes);
  for (const std::string_view text : texts) push_back(text);
}

PackedTexts::PackedTexts(const PackedTexts& other) {
  reserve(other.size(), other.used());
  if (other.used() != 0) std::memcpy(bytes_.get(), other.bytes_.get(), other.used());
  ends_ = other.ends_;
}

PackedTexts& PackedTexts::operator=(const PackedTexts& other) {
  // The copy is built first and then moved in.
  if (this != &other) *this = PackedTexts(other);
  return *this;
}

void PackedTexts::clear() {
  ends_.clear();
}

void PackedTexts::reserve(size_t texts, size_t bytes) {
  ends_.reserve(ends_.size() + texts);
  if (capacity_ - used() < bytes) Reallocate(used() + bytes);
}

void PackedTexts::push_back(std::string_view text) {
  char* at = Grow(text.size());
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  Commit(at + text.size());
}

void PackedTexts::CommitEach(const std::uint32_t* ends, size_t count) {
  const auto from = static_cast<std::uint32_t>(used());
  const size_t first = ends_.size();
  ends_.resize(first + count);
  // Each relative end is shifted by the bytes already used: with 10 used and ends {3, 7}, the new
  // texts end at 13 and 17.
  for (size_t i = 0; i < count; ++i) ends_[first + i] = from + ends[i];
}

bool PackedTexts::operator==(const PackedTexts& other) const {
  // Equal ends_ mean equal used(), so memcmp reads the same length in both; with no bytes, the
  // buffers are never passed to memcmp.
  return ends_ == other.ends_ &&
         (used() == 0 || std::memcmp(bytes_.get(), other.bytes_.get(), used()) == 0);
}

void PackedTexts::Reallocate(size_t capacity) {
  std::unique_ptr<char[]> bytes(new char[std::max<size_t>(capacity, 1)]);
  if (used() != 0) std::memcpy(bytes.get(), bytes_.get(), used());
  bytes_ = std::move(bytes);
  capacity_ = std::max<size_t>(capacity, 1);
}

}  // namespace vantro
