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

}  // namespace vantro
