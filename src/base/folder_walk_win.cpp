/*
 * Lists folders with FindFirstFileExW and FindNextFileW, and walks a tree with an explicit stack
 * in place of recursion. WalkFolderTree pops a folder, calls enter, lists it, pushes each plain
 * subfolder it finds, then calls leave. A false from enter or visit stops the whole walk.
 */
#include "base/folder_walk_win.h"

#include <utility>
#include <vector>

#include "base/system_handles_win.h"

namespace vantro {

namespace {

bool IsDots(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace

std::wstring LongPath(const std::wstring& path) {
  // MAX_PATH is 260, so paths of up to 247 characters stay as they are; a longer \\server\share
  // path becomes \\?\UNC\server\share.
  if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
  return L"\\\\?\\" + path;
}

bool IsPlainFolder(const WIN32_FIND_DATAW& found) {
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool ListFolder(const std::wstring& folder,
                const std::function<bool(const WIN32_FIND_DATAW& found)>& visit) {
  WIN32_FIND_DATAW found;
  std::wstring pattern = LongPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern.push_back(L'\\');
  pattern.push_back(L'*');
  // FindExInfoBasic skips short names, and the large-fetch flag asks for bigger batches per call.
  const UniqueFind find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return false;
  do {
    if (IsDots(found.cFileName)) continue;
    if (!visit(found)) break;
  } while (FindNextFileW(find.get(), &found));
  // Returns true even when visit stopped the listing early; false means only that the folder could
  // not be opened.
  return true;
}

void WalkFolderTree(const std::wstring& root, const FolderVisitor& visitor) {
  std::vector<std::wstring> pending{root};
  bool going = true;
  while (going && !pending.empty()) {
    const std::wstring folder = std::move(pending.back());
    // Last in, first out: a folder's subfolders are entered in the reverse of their listing order,
    // each with its whole subtree before the next.
    pending.pop_back();
    // A false from enter returns at once, and leave is not called for this folder.
    if (visitor.enter && !visitor.enter(folder)) return;
    ListFolder(folder, [&](const WIN32_FIND_DATAW& found) {
      if (visitor.visit && !visitor.visit(folder, found)) {
        going = false;
        return false;
      }
      if (IsPlainFolder(found)) {
        std::wstring inside = folder;
        if (inside.back() != L'\\') inside.push_back(L'\\');
        pending.push_back(inside.append(found.cFileName));
      }
      return true;
    });
    if (visitor.leave) visitor.leave(folder);
  }
}

}  // namespace vantro
