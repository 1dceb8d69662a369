/*
 * Finds a function by name, using a library already loaded before loading it. The Wine check looks
 * once and keeps its answer for the process.
 */
#include "base/late_bound_win.h"

namespace vantro {

void* LateBoundAddress(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (module == nullptr) module = LoadLibraryW(library);
  return module != nullptr ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

bool RunsOnWine() {
  static const bool wine = LateBoundAddress(L"ntdll.dll", "wine_get_version") != nullptr;
  return wine;
}

}  // namespace vantro
