// File-system paths from and to the program's UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantro {

// Goes through char8_t so the conversion is UTF-8 on every platform, including Windows, where
// the path holds UTF-16 and a plain std::string would be taken as the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace vantro
