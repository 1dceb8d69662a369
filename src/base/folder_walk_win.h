// Walking a folder tree, and the one rule for paths too long for the system's plain form.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace vantro {

// A path the system takes whatever its length: one that a listing of it ("\*" and a name of a
// short form) could take past MAX_PATH gets the long form (\\?\C:\..., \\?\UNC\server\...);
// any other, and one in that form already, stays as it is.
std::wstring LongPath(const std::wstring& path);

// What a walk is told, folder by folder.
struct FolderVisitor {
  // Before a folder is listed (the root first); false ends the walk.
  std::function<bool(const std::wstring& folder)> enter;
  // Each entry of the folder ("." and ".." left out); false ends the walk.
  std::function<bool(const std::wstring& folder, const WIN32_FIND_DATAW& found)> visit;
  // After the folder's entries, or when it could not be listed.
  std::function<void(const std::wstring& folder)> leave;
};

// Lists `root` and every folder inside it, depth first. Linked folders (junctions, symbolic
// links) are listed as entries but not entered: they may lead back up the tree. A folder that
// cannot be listed is left out. The listing asks the system for large batches.
void WalkFolderTree(const std::wstring& root, const FolderVisitor& visitor);

// The entries of one folder (without "." and ".."), in the system's order; false ends it.
// Returns false when the folder cannot be listed.
bool ListFolder(const std::wstring& folder,
                const std::function<bool(const WIN32_FIND_DATAW& found)>& visit);

// Whether an entry is a folder to enter: a folder, and not a linked one.
bool IsPlainFolder(const WIN32_FIND_DATAW& found);

}  // namespace vantro
