// Whether a drive and a folder are there, through one seam: by default the system's answers; a
// test puts its own in their place.
#pragma once

#include <functional>
#include <string>

namespace vantro {

struct DiskSeam {
  std::function<bool(char letter)> drive_exists;
  std::function<bool(const std::string& folder)> folder_exists;  // UTF-8
};

// Whether drive `letter` (A to Z, either case) exists.
bool DriveExists(char letter);
// Whether `folder` (UTF-8) is a folder on disk.
bool FolderExists(const std::string& folder);

// Puts `seam` in the system's place (empty functions: the system's); returns the one before.
DiskSeam SetDiskSeam(DiskSeam seam);

}  // namespace vantro
