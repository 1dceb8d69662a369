// Binds the functions the program takes from the shell, COM (and OLE automation's strings and
// variants, for screen readers), GDI+ and the common controls the first time each is called,
// rather than when the process starts: loading those libraries is most of what a bare window
// does not pay for, and the drop window is meant to show at once.
//
// For each function this file defines the two symbols an import library would: the import
// pointer __imp__Name@N (what calls through a dllimport declaration use) and the thunk
// _Name@N (what plain declarations call), so the linker takes these instead of the import
// library's. The pointer starts at a stub that loads the library, looks the function up, puts
// it into the pointer and jumps to it with the caller's arguments untouched. A function not
// listed here is simply imported the usual way. The lookup is the one every late-bound function
// goes through (late_bound_win.h).
#include <windows.h>

#include "base/late_bound_win.h"

namespace {

// index, library, name, bytes of arguments (the stdcall decoration)
#define VANTRO_LAZY_IMPORTS(X)                        \
  X(0, comctl32, ImageList_Add, 12)                   \
  X(1, comctl32, ImageList_Create, 20)                \
  X(2, comctl32, ImageList_Destroy, 4)                \
  X(3, comctl32, InitCommonControlsEx, 4)             \
  X(4, gdiplus, GdipAlloc, 4)                         \
  X(5, gdiplus, GdipBitmapLockBits, 20)               \
  X(6, gdiplus, GdipBitmapUnlockBits, 8)              \
  X(7, gdiplus, GdipCloneImage, 8)                    \
  X(8, gdiplus, GdipCreateBitmapFromStream, 8)        \
  X(9, gdiplus, GdipDisposeImage, 4)                  \
  X(10, gdiplus, GdipFree, 4)                         \
  X(11, gdiplus, GdipGetImageHeight, 8)               \
  X(12, gdiplus, GdipGetImageWidth, 8)                \
  X(13, gdiplus, GdipGetPropertyItem, 16)             \
  X(14, gdiplus, GdipGetPropertyItemSize, 12)         \
  X(15, gdiplus, GdipImageGetFrameCount, 12)          \
  X(16, gdiplus, GdipImageGetFrameDimensionsCount, 8) \
  X(17, gdiplus, GdipImageGetFrameDimensionsList, 12) \
  X(18, gdiplus, GdipImageSelectActiveFrame, 12)      \
  X(19, gdiplus, GdiplusShutdown, 4)                  \
  X(20, gdiplus, GdiplusStartup, 12)                  \
  X(21, ole32, CoInitializeEx, 8)                     \
  X(22, ole32, CoTaskMemFree, 4)                      \
  X(23, ole32, CoUninitialize, 0)                     \
  X(24, ole32, CreateStreamOnHGlobal, 12)             \
  X(25, ole32, OleInitialize, 4)                      \
  X(26, ole32, OleUninitialize, 0)                    \
  X(27, ole32, PropVariantClear, 4)                   \
  X(28, ole32, RegisterDragDrop, 8)                   \
  X(29, ole32, ReleaseStgMedium, 4)                   \
  X(30, ole32, RevokeDragDrop, 4)                     \
  X(31, shell32, DragAcceptFiles, 8)                  \
  X(32, shell32, DragFinish, 4)                       \
  X(33, shell32, DragQueryFileW, 16)                  \
  X(34, shell32, SHBrowseForFolderW, 4)               \
  X(35, shell32, SHFileOperationW, 4)                 \
  X(36, shell32, SHGetDesktopFolder, 4)               \
  X(37, shell32, SHGetPathFromIDListW, 8)             \
  X(38, shell32, SHGetSpecialFolderLocation, 12)      \
  X(39, oleaut32, SysAllocStringLen, 8)               \
  X(40, oleaut32, VariantInit, 4)                     \
  X(41, shlwapi, StrRetToBufW, 16)

struct LazyImport {
  const wchar_t* library;
  const char* name;
};

#define VANTRO_LAZY_ENTRY(index, library, name, bytes) {L"" #library ".dll", #name},
constexpr LazyImport kImports[] = {VANTRO_LAZY_IMPORTS(VANTRO_LAZY_ENTRY)};

}  // namespace

// The import pointers, in the order of the list (defined in the assembly below).
extern "C" void* vantro_lazy_slots[];

// Called by the stubs: binds function `index` and returns its address.
extern "C" void* __stdcall VantroBindLazyImport(unsigned index) {
  const LazyImport& entry = kImports[index];
  void* function = vantro::LateBoundAddress(entry.library, entry.name);
  if (function == nullptr) {
    // A part of Windows itself is missing: nothing sensible can go on.
    FatalAppExitW(0, L"Vantro: a system library function is missing.");
  }
  vantro_lazy_slots[index] = function;
  return function;
}

// The pointers (data), then per function a stub that pushes its index and a thunk that jumps
// through the pointer; the shared tail binds the function and jumps to it, leaving the caller's
// arguments and return address as they were.
#define VANTRO_LAZY_SLOT(index, library, name, bytes) \
  ".globl __imp__" #name "@" #bytes                   \
  "\n"                                                \
  "__imp__" #name "@" #bytes ": .long vantro_lazy_stub_" #index "\n"
#define VANTRO_LAZY_CODE(index, library, name, bytes) \
  "vantro_lazy_stub_" #index ": pushl $" #index       \
  "\n"                                                \
  "  jmp vantro_lazy_tail\n"                          \
  ".globl _" #name "@" #bytes                         \
  "\n"                                                \
  "_" #name "@" #bytes ": jmp *__imp__" #name "@" #bytes "\n"

asm(".data\n"
    ".p2align 2\n"
    ".globl _vantro_lazy_slots\n"
    "_vantro_lazy_slots:\n" VANTRO_LAZY_IMPORTS(VANTRO_LAZY_SLOT)
    ".text\n"
    ".p2align 4\n"
    "vantro_lazy_tail:\n"
    "  pushl %ecx\n"
    "  pushl %edx\n"
    "  pushl 8(%esp)\n"
    "  call _VantroBindLazyImport@4\n"
    "  popl %edx\n"
    "  popl %ecx\n"
    "  addl $4, %esp\n"
    "  jmp *%eax\n" VANTRO_LAZY_IMPORTS(VANTRO_LAZY_CODE));
