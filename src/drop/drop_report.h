// What the user is told when a drop is refused or the shell's file operation fails: one
// message, in plain Chinese, naming the file and the reason.
#pragma once

#include <string>
#include <string_view>

#include "drop/drop_plan.h"

namespace vantro {

inline constexpr char kDropErrorTitle[] = "错误";

// A path as a message shows it: whole up to kShownPathChars characters; a longer one (the system
// allows 32,767) as its first 40 characters, "…" and its last 259, which hold the file's own
// name. Characters are never split.
inline constexpr size_t kShownPathChars = 300;
std::string ShownPath(std::string_view path);

// The message for a refused drop (nothing was done).
std::string RefusalMessage(DropRefusal why, std::string_view path);

// The reason for a result code of the shell's file operation: its own codes (0x71..0x10000)
// first, then the system's error codes. Empty for a code it does not know; the caller then asks
// the system for its text.
std::string ShellErrorReason(int code);

// Whether a result of the shell's file operation is worth a message: not success, and not the
// user cancelling (the shell's own dialog was answered, or the user pressed Cancel).
bool ShellFailed(int code, bool any_aborted);

// The message for a failed operation: what was asked, the first file that did not arrive, the
// reason, and that the other files are as the shell left them.
std::string ShellFailureMessage(Operation op, std::string_view file, std::string_view target,
                                std::string_view reason, size_t file_count);

// The message for names too long for the shell's file operation (kShellPathLimit), which were
// left where they are: the first of them, and how many there were. For a folder set aside for
// what lies inside it, `inside` is the first path there that is too long.
std::string TooLongMessage(Operation op, std::string_view file, size_t count,
                           std::string_view inside = {});

}  // namespace vantro
