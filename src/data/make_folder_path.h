// Turning a stored target folder into an absolute path, and creating its folders.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantro {

// The path that `current_path` names: a leading "\" (and only that first one) stands for the
// program's drive, the first two characters of `program_folder` ("\\Music\" on drive E: is
// "E:\Music\"); the result always ends with "\" (an empty path gives "\"). Then every leading
// part of the result longer than three characters that ends with "\" is handed to
// `create_folder`, outermost first; the drive root is skipped. Failures to create are the
// creator's to ignore.
std::string MakeFolderPath(std::string_view current_path, std::string_view program_folder,
                           const std::function<void(const std::string&)>& create_folder);

// The text part alone.
std::string ResolveFolderPath(std::string_view current_path, std::string_view program_folder);

}  // namespace vantro
