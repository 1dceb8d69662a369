// The Chinese user-interface font the program's own controls draw their texts in.
#pragma once

namespace vantro {

// The face name of the first of the usual Chinese UI fonts that is installed (Microsoft YaHei,
// SimSun, then the CJK fonts free systems carry), or "宋体", which the font mapper gives the
// system's CJK font for. Looked up once per process.
const wchar_t* ChineseUiFontFace();

}  // namespace vantro
