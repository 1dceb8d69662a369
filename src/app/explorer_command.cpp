/*
 * Builds the explorer's quoted folder argument and picks the folder a caption click opens, putting
 * the program's drive in place of a leading backslash.
 */
#include "app/explorer_command.h"

namespace vantro {

std::optional<std::string> ExplorerArgument(std::string_view path) {
  if (path.empty()) return std::nullopt;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || byte < 0x20 || byte == 0x7F) return std::nullopt;
  }
  size_t trailing = 0;
  while (trailing < path.size() && path[path.size() - 1 - trailing] == '\\') ++trailing;
  std::string argument = "/n,\"";
  argument.append(path);
  argument.append(trailing, '\\');
  argument.push_back('"');
  return argument;
}

std::optional<std::string> CaptionFolderToOpen(std::string_view caption,
                                               std::string_view current_path,
                                               std::string_view program_folder) {
  if (caption == kAutoSortCaption) return std::nullopt;
  // An empty path, or one not starting with a backslash, is returned unchanged.
  if (current_path.empty() || current_path.front() != '\\') return std::string(current_path);
  // The program's drive: its first two characters (code points), normally "E:".
  size_t end = 0;
  // Takes two UTF-8 code points by skipping each lead byte's continuation bytes (10xxxxxx); a
  // shorter folder gives what it has.
  for (int chars = 0; end < program_folder.size() && chars < 2; ++chars) {
    ++end;
    while (end < program_folder.size() &&
           (static_cast<unsigned char>(program_folder[end]) & 0xC0) == 0x80) {
      ++end;
    }
  }
  std::string resolved(program_folder.substr(0, end));
  resolved.append(current_path.substr(1));
  return resolved;
}

}  // namespace vantro
