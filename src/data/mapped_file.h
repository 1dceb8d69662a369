// A file's bytes seen in place, through the system's file mapping, without copying them into
// the process. For reading a large file once from start to end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vantro {

class MappedFile {
 public:
  // Maps the whole file for reading. An empty file maps to no bytes; a file that cannot be
  // opened or mapped leaves ok() false.
  explicit MappedFile(const std::filesystem::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool ok() const { return ok_; }
  std::string_view bytes() const { return {static_cast<const char*>(view_), size_}; }

 private:
  bool ok_ = false;
  const void* view_ = nullptr;
  size_t size_ = 0;
};

}  // namespace vantro
