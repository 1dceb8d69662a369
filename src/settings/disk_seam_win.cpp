/*
 * Answers whether a drive or a folder exists, routing each question through one function-local
 * static DiskSeam. Any function set in it replaces the Windows calls, and SetDiskSeam swaps the
 * seam and returns the previous one so it can be put back.
 */
#include "settings/disk_seam_win.h"

#include <windows.h>

#include <utility>

#include "data/wide_win.h"

namespace vantro {
namespace {

DiskSeam& Seam() {
  static DiskSeam seam;
  return seam;
}

}  // namespace

bool DriveExists(char letter) {
  // Lower case is folded, so 'c' and 'C' ask the same thing. Anything outside A to Z is false
  // before the seam is even asked.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  if (Seam().drive_exists) return Seam().drive_exists(letter);
  if ((GetLogicalDrives() & (1u << (letter - 'A'))) == 0) return false;
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
  const UINT type = GetDriveTypeW(root);
  return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR;
}

bool FolderExists(const std::string& folder) {
  if (Seam().folder_exists) return Seam().folder_exists(folder);
  const DWORD attributes = GetFileAttributesW(Widen(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DiskSeam SetDiskSeam(DiskSeam seam) {
  return std::exchange(Seam(), std::move(seam));
}

}  // namespace vantro
