// Replacing a file by another one in a single step.
#pragma once

#include <filesystem>

namespace vantro {

// Makes new_file's contents durable, then moves it over target (which may be missing). When
// this is interrupted at any moment, target holds either its old or its new contents, whole.
// Returns false when the move is refused; new_file is then left where it was.
bool ReplaceFileAtomically(const std::filesystem::path& new_file,
                           const std::filesystem::path& target);

// Called, when set, once new_file is durable and just before it is moved over target: the
// moment at which an interruption matters most. Only tests set it (to stop a process there);
// the program never does.
using ReplaceHook = void (*)(const std::filesystem::path& new_file,
                             const std::filesystem::path& target);
void SetReplaceHookForTesting(ReplaceHook hook);

}  // namespace vantro
