// Files dropped from the shell onto the drop window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace vantro {

// Shown (error icon, title "错误") when auto sort has no default folder; nothing is moved then.
inline constexpr wchar_t kNoDefaultFolderMessage[] =
    L"自动分类还没有默认文件夹，拖放的文件没有被复制或移动。\n"
    L"请在“设置中心”的“自动分类”页设置默认文件夹。";
inline constexpr wchar_t kErrorTitle[] = L"错误";

// Every name of a drop, in order, whole, however many and however long; the handle stays
// valid. Names the shell cannot give are skipped.
std::vector<std::wstring> DroppedNames(HDROP drop);

}  // namespace vantro
