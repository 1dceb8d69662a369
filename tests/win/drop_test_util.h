// Drop handles for tests under Wine, made as the shell makes them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace vantro::testing
