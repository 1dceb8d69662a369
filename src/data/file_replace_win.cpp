#include <windows.h>

#include "data/file_replace.h"

namespace vantro {
namespace {

ReplaceHook replace_hook = nullptr;

}  // namespace

void SetReplaceHookForTesting(ReplaceHook hook) {
  replace_hook = hook;
}

bool ReplaceFileAtomically(const std::filesystem::path& new_file,
                           const std::filesystem::path& target) {
  // Flush the new contents first, so the move never publishes a file whose data is still in
  // the cache only.
  const HANDLE file = CreateFileW(new_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const BOOL flushed = FlushFileBuffers(file);
  CloseHandle(file);
  if (!flushed) return false;
  if (replace_hook != nullptr) replace_hook(new_file, target);
  return MoveFileExW(new_file.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace vantro
