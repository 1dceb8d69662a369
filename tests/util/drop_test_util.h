// Drop handles for tests under Wine, made as the shell makes them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantro::testing {

// A drop handle as the shell makes one: DROPFILES, then the wide names, each ending with a NUL,
// and one more NUL.
inline HDROP MakeDrop(const std::vector<std::filesystem::path>& files) {
  size_t chars = 1;
  for (const std::filesystem::path& f : files) chars += f.wstring().size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
  for (const std::filesystem::path& f : files) {
    const std::wstring name = f.wstring();
    std::copy(name.begin(), name.end(), out);
    out += name.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// The Unix trash folder that Wine's recycle bin fills, seen from Windows, when there is one.
inline std::optional<std::filesystem::path> TrashFolder() {
  std::wstring home = _wgetenv(L"WINEHOMEDIR") ? _wgetenv(L"WINEHOMEDIR") : L"";
  if (home.starts_with(L"\\??\\")) home.erase(0, 4);
  if (home.empty()) return std::nullopt;
  const std::filesystem::path trash = std::filesystem::path(home) / ".local" / "share" / "Trash";
  return std::filesystem::exists(trash / "files") ? std::optional(trash) : std::nullopt;
}

// Whether the trash holds an item of this name, which is then taken out of it.
inline bool TakeFromTrash(const std::filesystem::path& trash, const std::wstring& name) {
  std::error_code ec;
  const bool found = std::filesystem::exists(trash / "files" / name, ec);
  std::filesystem::remove_all(trash / "files" / name, ec);
  std::filesystem::remove(trash / "info" / (name + L".trashinfo"), ec);
  return found;
}

}  // namespace vantro::testing
