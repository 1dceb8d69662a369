// Files dropped from the shell onto the drop window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace vantro {

// Every name of a drop, in order, whole, however many and however long; the handle stays
// valid. Names the shell cannot give are skipped.
std::vector<std::wstring> DroppedNames(HDROP drop);

// The shell's file operation that drops are carried out with. A test may put its own in its
// place, to follow a drop too large to carry out for real; nullptr puts SHFileOperationW back.
using ShellFileOperation = int(WINAPI*)(LPSHFILEOPSTRUCTW);
void SetShellFileOperation(ShellFileOperation operation);

}  // namespace vantro
