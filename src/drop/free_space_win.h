// The free bytes of a disk, asked of the system.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantro {

// The total number of free bytes on the disk that holds `drive` (a root such as "E:\"), not
// only those the calling user may use; 0 when the disk cannot be asked (no disk in the drive, no
// such drive, a path the system does not take).
uint64_t DiskFreeBytes(std::string_view drive);

}  // namespace vantro
