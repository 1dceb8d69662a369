// The settings file (setting.ini): a private-profile text file in code page 936, read and
// written one key at a time, with the same reading rules as the system's private-profile
// service: names are matched without regard to (ASCII) case, blanks around names and values
// are ignored, a value in matching quotes loses them, the first of two same-named sections is
// the one that counts, and a line without "=" holds no value.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantro {

inline constexpr char kSettingsFileName[] = "setting.ini";

// A value is read up to this many bytes of its code page 936 form.
inline constexpr size_t kIniValueLimit = 9999;

// The key's value as UTF-8, or "" when the file, the section or the key is missing.
std::string ReadIniValue(std::string_view section, std::string_view key,
                         const std::filesystem::path& file);

// Sets one key, creating the file, the section and the key as needed; every other line of the
// file stays as it was, byte for byte. The file is replaced in one atomic step. Returns false,
// with the file unchanged, when the file cannot be written (read-only file or medium) or when
// code page 936 cannot hold the text.
bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& file);

// The same two operations on the file's bytes in memory.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace vantro
