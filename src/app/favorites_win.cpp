#include "app/favorites_win.h"

#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "app/menus.h"
#include "base/folder_walk_win.h"
#include "base/message_box_win.h"
#include "data/shell_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

constexpr std::string_view kErrorTitle = "错误";

constexpr char kSecondBackupQuestion[] =
    "已经有一份收藏夹备份。\n再次备份会用现在的收藏夹替换其中的同名文件，是否继续？";

void ShowError(HWND owner, const std::string& text) {
  ShowMessage(owner, text, kErrorTitle, MB_OK | MB_ICONERROR);
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool EnsureFolder(const std::wstring& path) {
  return CreateDirectoryW(path.c_str(), nullptr) || IsFolder(path);
}

// The names in a folder, without "." and "..".
std::vector<WIN32_FIND_DATAW> FolderEntries(const std::wstring& folder) {
  std::vector<WIN32_FIND_DATAW> found;
  ListFolder(folder, [&found](const WIN32_FIND_DATAW& entry) {
    found.push_back(entry);
    return true;
  });
  return found;
}

// Whether the folder tree holds a file. Linked folders (junctions, symbolic links) are not
// entered: they may lead outside the favorites, or back up the tree.
bool HoldsFiles(const std::wstring& folder) {
  bool found = false;
  WalkFolderTree(folder, {.visit = [&found](const std::wstring&, const WIN32_FIND_DATAW& entry) {
                   found = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
                   return !found;
                 }});
  return found;
}

// Copies the content of `from` into `to` (created as needed), every subfolder and file,
// overwriting files of the same name; files only in `to` stay. Linked folders are left out, as
// above. A hidden or system file already in `to` is overwritten too (the favorites' desktop.ini
// is one); a read-only one is not. On failure `failed` names the file or folder that could not
// be written.
bool CopyTree(const std::wstring& from, const std::wstring& to, std::wstring* failed) {
  // A folder of the tree as `to` holds it: its path below `from`, put below `to`.
  const auto target_of = [&](const std::wstring& folder) {
    std::wstring rest = folder.substr(from.size());
    if (!rest.empty() && rest.front() != L'\\') rest.insert(0, 1, L'\\');
    return to + rest;
  };
  bool ok = true;
  const auto fail = [&](const std::wstring& what) {
    *failed = what;
    ok = false;
    return false;
  };
  WalkFolderTree(from,
                 {.enter =
                      [&](const std::wstring& folder) {
                        const std::wstring target = target_of(folder);
                        return EnsureFolder(target) || fail(target);
                      },
                  .visit =
                      [&](const std::wstring& folder, const WIN32_FIND_DATAW& entry) {
                        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
                        const std::wstring source = folder + L"\\" + entry.cFileName;
                        const std::wstring target = target_of(folder) + L"\\" + entry.cFileName;
                        const DWORD existing = GetFileAttributesW(target.c_str());
                        if (existing != INVALID_FILE_ATTRIBUTES &&
                            (existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 &&
                            (existing & FILE_ATTRIBUTE_READONLY) == 0) {
                          SetFileAttributesW(target.c_str(), existing & ~(FILE_ATTRIBUTE_HIDDEN |
                                                                          FILE_ATTRIBUTE_SYSTEM));
                        }
                        return CopyFileW(source.c_str(), target.c_str(), FALSE) || fail(target);
                      }});
  return ok;
}

// Sends everything in `folder` (not the folder itself) to the recycle bin, without asking; where
// the bin cannot take something (a network drive, some removable drives) the shell asks before
// it is deleted for good.
bool RecycleContent(const std::wstring& folder) {
  std::wstring list;  // names separated by NULs, ended by two
  for (const WIN32_FIND_DATAW& entry : FolderEntries(folder)) {
    list += folder + L"\\" + entry.cFileName;
    list.push_back(L'\0');
  }
  if (list.empty()) return true;
  list.push_back(L'\0');
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = list.c_str();
  operation.fFlags =
      FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
  if (SHFileOperationW(&operation) != 0 || operation.fAnyOperationsAborted) return false;
  return FolderEntries(folder).empty();
}

// The folder's own name: its last part.
std::wstring LastName(std::wstring path) {
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring TrimmedFolder(std::string_view folder) {
  std::wstring path = Widen(folder);
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

std::string FavoritesBackupRoot(std::string_view program_folder) {
  return std::string(program_folder) + "\\收藏夹备份\\";
}

bool BackupFavoritesFolder(HWND owner, std::string_view favorites_folder,
                           std::string_view program_folder) {
  if (ShowMessage(owner, "是否确定要备份收藏夹？", "备份收藏夹", MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return false;
  }
  const std::wstring favorites = TrimmedFolder(favorites_folder);
  if (favorites.empty() || !IsFolder(favorites)) {
    ShowError(owner, "找不到收藏夹文件夹" +
                         (favorites_folder.empty() ? std::string()
                                                   : "“" + std::string(favorites_folder) + "”") +
                         "，没有备份。");
    return false;
  }
  const std::string root = FavoritesBackupRoot(program_folder);
  const std::wstring backup_root = Widen(root);
  if (!EnsureFolder(backup_root.substr(0, backup_root.size() - 1))) {
    ShowError(owner, "无法建立备份文件夹“" + root + "”，没有备份。");
    return false;
  }
  // A backup there already: its files of the same names would be replaced.
  const std::wstring backup = backup_root + LastName(favorites);
  if (IsFolder(backup) && HoldsFiles(backup) &&
      ShowMessage(owner, kSecondBackupQuestion, "备份收藏夹",
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return false;
  }
  std::wstring failed;
  if (!CopyTree(favorites, backup, &failed)) {
    ShowError(owner, "备份收藏夹时无法写入“" + Narrow(failed) +
                         "”（文件被占用、只读或磁盘已满），备份没有完成。");
    return false;
  }
  ShowMessage(owner, "收藏夹已成功备份在" + root, "备份成功", MB_OK | MB_ICONINFORMATION);
  return true;
}

bool RestoreFavoritesFolder(HWND owner, std::string_view favorites_folder,
                            std::string_view program_folder) {
  if (ShowMessage(owner, "是否确定要恢复收藏夹？", "恢复收藏夹",
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return false;
  }
  const std::wstring favorites = TrimmedFolder(favorites_folder);
  if (favorites.empty()) {
    ShowError(owner, "找不到收藏夹文件夹，没有恢复。");
    return false;
  }
  const std::wstring backup = Widen(FavoritesBackupRoot(program_folder)) + LastName(favorites);
  if (!IsFolder(backup) || !HoldsFiles(backup)) {
    ShowError(owner,
              "没有可以恢复的备份：“" + Narrow(backup) + "”不存在或没有文件。收藏夹没有改动。");
    return false;
  }
  if (ShowMessage(owner, "是否删除计算机上现有的收藏夹内容？", "请选择",
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    if (IsFolder(favorites) && !RecycleContent(favorites)) {
      ShowError(owner, "无法删除“" + Narrow(favorites) +
                           "”中的全部内容（文件可能被占用），收藏夹没有恢复。");
      return false;
    }
    if (!EnsureFolder(favorites)) {
      ShowError(owner, "无法建立收藏夹文件夹“" + Narrow(favorites) + "”，收藏夹没有恢复。");
      return false;
    }
    ShowMessage(owner, "此计算机上的收藏夹已成功删除。", "成功删除", MB_OK | MB_ICONINFORMATION);
  }
  std::wstring failed;
  if (!CopyTree(backup, favorites, &failed)) {
    ShowError(owner, "恢复收藏夹时无法写入“" + Narrow(failed) +
                         "”（文件被占用、只读或磁盘已满），恢复没有完成。");
    return false;
  }
  ShowMessage(owner, "收藏夹已成功恢复。", "成功恢复", MB_OK | MB_ICONINFORMATION);
  return true;
}

void BackupFavorites(HWND owner, std::string_view program_folder) {
  BackupFavoritesFolder(owner, GetSpecialFolderPath(CSIDL_FAVORITES), program_folder);
}

void RestoreFavorites(HWND owner, std::string_view program_folder) {
  RestoreFavoritesFolder(owner, GetSpecialFolderPath(CSIDL_FAVORITES), program_folder);
}

}  // namespace vantro
