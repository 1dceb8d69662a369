#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "data/mapped_file.h"

namespace vantro {

MappedFile::MappedFile(const std::filesystem::path& file) {
  // Others may go on reading and writing the file meanwhile, as with any open for reading.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER length{};
  if (GetFileSizeEx(handle, &length) && length.QuadPart >= 0 &&
      static_cast<unsigned long long>(length.QuadPart) <= SIZE_MAX / 2) {
    if (length.QuadPart == 0) {
      ok_ = true;  // a file of no bytes cannot be mapped, and needs no mapping
    } else if (const HANDLE mapping =
                   CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      view_ = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      CloseHandle(mapping);  // the view keeps the mapping
      // The view covers the file as it was when mapped, which may be shorter than when its
      // length was asked; a mapped file cannot be cut shorter.
      LARGE_INTEGER now{};
      if (view_ != nullptr && GetFileSizeEx(handle, &now)) {
        size_ = static_cast<size_t>(std::min(length.QuadPart, now.QuadPart));
        ok_ = true;
      }
    }
  }
  CloseHandle(handle);
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
}

}  // namespace vantro
