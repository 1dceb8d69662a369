#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "data/file_replace.h"

namespace vantro {
namespace {

bool SyncPath(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

ReplaceHook replace_hook = nullptr;

}  // namespace

void SetReplaceHookForTesting(ReplaceHook hook) {
  replace_hook = hook;
}

bool ReplaceFileAtomically(const std::filesystem::path& new_file,
                           const std::filesystem::path& target) {
  if (!SyncPath(new_file, O_RDONLY)) return false;
  if (replace_hook != nullptr) replace_hook(new_file, target);
  if (std::rename(new_file.c_str(), target.c_str()) != 0) return false;
  // The rename itself lives in the folder's entries; make it durable too. Some file systems
  // refuse fsync on a folder, which does not undo the rename.
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  SyncPath(folder, O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace vantro
