#include "data/shell_win.h"

#include <objbase.h>
#include <shlobj.h>

#include "data/make_folder_path.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

// The path of an item list (cut at its first NUL), which is then released.
std::string TakePath(LPITEMIDLIST list) {
  wchar_t buffer[MAX_PATH] = {};
  if (!SHGetPathFromIDListW(list, buffer)) buffer[0] = L'\0';
  CoTaskMemFree(list);
  return Narrow(buffer);
}

}  // namespace

void CreateOneFolder(const std::string& path) {
  CreateDirectoryW(Widen(path).c_str(), nullptr);
}

std::string MakeFolderPathOnDisk(std::string_view current_path, std::string_view program_folder) {
  return MakeFolderPath(current_path, program_folder, CreateOneFolder);
}

std::string BrowseForFolder(HWND owner, std::string_view title) {
  // The picker needs COM on this thread; balance our own start only.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring wide_title = Widen(title);
  BROWSEINFOW info = {};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;
  info.pszDisplayName = nullptr;
  info.lpszTitle = wide_title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST list = SHBrowseForFolderW(&info);
  std::string path = list ? TakePath(list) : std::string();
  if (SUCCEEDED(com)) CoUninitialize();
  return path;
}

std::string GetSpecialFolderPath(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return std::string();
  return TakePath(list);
}

}  // namespace vantro
