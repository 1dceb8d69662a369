/*
 * Resolves a stored folder path against the program's drive, then walks the result's backslashes
 * and hands each long enough leading part to the caller's creator, outermost first.
 */
#include "data/make_folder_path.h"

#include "data/encoding.h"

namespace vantro {

std::string ResolveFolderPath(std::string_view current_path, std::string_view program_folder) {
  std::string path;
  if (!current_path.empty() && current_path.front() == '\\') {
    path.append(FirstChars(program_folder, 2)).append(current_path.substr(1));
  } else {
    path.append(current_path);
  }
  if (path.empty() || path.back() != '\\') path.push_back('\\');
  return path;
}

std::string MakeFolderPath(std::string_view current_path, std::string_view program_folder,
                           const std::function<void(const std::string&)>& create_folder) {
  const std::string path = ResolveFolderPath(current_path, program_folder);
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\') continue;
    const std::string_view prefix = std::string_view(path).substr(0, i + 1);
    // For "E:\Music\" the prefixes ending in "\" are "E:\" and "E:\Music\"; only the second is
    // over three characters and reaches create_folder.
    if (CountChars(prefix) > 3) create_folder(std::string(prefix));
  }
  return path;
}

}  // namespace vantro
