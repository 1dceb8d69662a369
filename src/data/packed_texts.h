// A list of texts kept back to back in one block of memory, each found by where it ends. A long
// list of short texts (every folder name of a full record file, say) costs a few allocations in
// all instead of one or more per text, and is handed on without copying a text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vantro {

class PackedTexts {
 public:
  PackedTexts() = default;
  PackedTexts(std::initializer_list<std::string_view> texts);
  PackedTexts(PackedTexts&&) noexcept = default;
  PackedTexts& operator=(PackedTexts&&) noexcept = default;
  PackedTexts(const PackedTexts& other);
  PackedTexts& operator=(const PackedTexts& other);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Text i, 0 <= i < size(); valid until the list next changes.
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_.get() + begin, ends_[i] - begin);
  }

  void clear();
  // Room for `texts` more texts of `bytes` more bytes in all, so that adding them allocates
  // nothing.
  void reserve(size_t texts, size_t bytes);
  void push_back(std::string_view text);

  // Writing a text in place: Grow gives room for `most` bytes after the last text, and
  // Commit(end) keeps the bytes written up to `end` as the next text.
  char* Grow(size_t most) {
    const size_t used = this->used();
    if (capacity_ - used < most) Reallocate(std::max(capacity_ * 2, used + most));
    return bytes_.get() + used;
  }
  void Commit(const char* end) { ends_.push_back(static_cast<std::uint32_t>(end - bytes_.get())); }
  // Keeps `count` texts written back to back from where the last Grow gave room; text i ends
  // `ends[i]` bytes after that place.
  void CommitEach(const std::uint32_t* ends, size_t count);

  bool operator==(const PackedTexts& other) const;

 private:
  size_t used() const { return ends_.empty() ? 0 : ends_.back(); }
  void Reallocate(size_t capacity);

  // Not initialised: a byte is written before it is read.
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
  std::vector<std::uint32_t> ends_;
};

}  // namespace vantro
