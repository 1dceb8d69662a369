// Functions bound when first needed rather than when the process starts, all through one
// lookup: the shell's, COM's, GDI+'s and the common controls' (the import thunks of
// lazy_imports_win.cpp, which bind on a function's first call: loading those libraries is most of
// what a bare window does not pay for), and functions of newer systems or of Wine that may be
// missing, asked for by name.
#pragma once

#include <windows.h>

namespace vantro {

// The address of `name` in `library`, loaded when it is not yet; nullptr when there is none.
void* LateBoundAddress(const wchar_t* library, const char* name);

template <typename F>
F LateBound(const wchar_t* library, const char* name) {
  return reinterpret_cast<F>(LateBoundAddress(library, name));
}

// Whether the program runs on Wine (ntdll names its version).
bool RunsOnWine();

}  // namespace vantro
