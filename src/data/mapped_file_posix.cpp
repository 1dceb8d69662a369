/*
 * Maps a file read-only with mmap; an empty file is ok with no view at all, and the destructor
 * unmaps only when a view exists.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/mapped_file.h"

namespace vantro {

MappedFile::MappedFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size >= 0) {
    size_ = static_cast<size_t>(info.st_size);
    if (size_ == 0) {
      ok_ = true;
    } else {
      // Populated at once: the file is read from start to end.
      void* view = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (view != MAP_FAILED) {
        view_ = view;
        ok_ = true;
      } else {
        // Resetting the size keeps bytes() empty instead of pairing a null view with the file's
        // length.
        size_ = 0;
      }
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) ::munmap(const_cast<void*>(view_), size_);
}

}  // namespace vantro
