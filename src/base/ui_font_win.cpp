/*
 * Picks the first installed face from a fixed list of candidates, once per process, by enumerating
 * each name on the screen DC, with a fixed name when none matches.
 */
#include "base/ui_font_win.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "base/handles_win.h"

namespace vantro {
namespace {

// One match is enough: the flag is set, and returning 0 stops the enumeration.
int CALLBACK FoundFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

const wchar_t* ChineseUiFontFace() {
  static const std::wstring face = [] {
    const wchar_t* const kCandidates[] = {
        L"Microsoft YaHei UI",  L"Microsoft YaHei", L"微软雅黑", L"SimSun", L"宋体",
        L"WenQuanYi Micro Hei", L"Noto Sans CJK SC"};
    WindowDc screen(nullptr);
    for (const wchar_t* candidate : kCandidates) {
      LOGFONTW lf{};
      lf.lfCharSet = DEFAULT_CHARSET;
      // At most LF_FACESIZE - 1 characters are copied, so the zeroed last element keeps the name
      // terminated.
      wcsncpy(lf.lfFaceName, candidate, LF_FACESIZE - 1);
      bool found = false;
      EnumFontFamiliesExW(screen.get(), &lf, &FoundFont, reinterpret_cast<LPARAM>(&found), 0);
      if (found) return std::wstring(candidate);
    }
    return std::wstring(L"宋体");
  }();
  return face.c_str();
}

}  // namespace vantro
