// Opening a folder in the shell explorer: the argument the explorer is started with, and which
// folder a click on the scrolling caption opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// The caption the scrolling caption shows while auto sort is the target.
inline constexpr std::string_view kAutoSortCaption = "自动分类";

// The explorer's argument that opens `path` in a new window: /n, then the path as one quoted
// argument (/n,"C:\a, b & c"), so spaces, commas and "&" in a name are part of the path. A run
// of backslashes just before the closing quote is doubled, since the command-line rules would
// take "\"" as an escaped quote (/n,"D:\\"). Nothing for a path that cannot be a folder's and
// could break out of the quotes: an empty path, or one holding a quote or a control character.
std::optional<std::string> ExplorerArgument(std::string_view path);

// The folder a click on the scrolling caption opens, or nothing while auto sort is the target
// (`caption` is "自动分类"). A path that begins with "\" gets the program's drive in place of
// that first character ("\Music\" from E:\Vantro is "E:\Music\"); the caller stores the result
// back as the current folder. Any other path is opened as stored.
std::optional<std::string> CaptionFolderToOpen(std::string_view caption,
                                               std::string_view current_path,
                                               std::string_view program_folder);

}  // namespace vantro
