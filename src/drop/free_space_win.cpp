#include "drop/free_space_win.h"

#include <windows.h>

#include "data/wide_win.h"

namespace vantro {

uint64_t DiskFreeBytes(std::string_view drive) {
  if (drive.empty()) return 0;  // the system would take the current folder's disk
  // No "insert a disk" box for an empty removable drive: the label then simply shows 0KB.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  ULARGE_INTEGER available{}, total{}, total_free{};
  const BOOL ok = GetDiskFreeSpaceExW(Widen(drive).c_str(), &available, &total, &total_free);
  SetErrorMode(old_mode);
  return ok ? total_free.QuadPart : 0;
}

}  // namespace vantro
