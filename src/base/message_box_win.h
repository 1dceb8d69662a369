// The program's message boxes, through one seam: by default the system's MessageBoxW; a test
// puts a responder in its place to read the texts and answer the questions.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

namespace vantro {

// Answers a message box: the button pressed (IDOK, IDYES, IDNO, ...).
using MessageResponder = std::function<int(HWND owner, std::string_view text_utf8,
                                           std::string_view title_utf8, UINT flags)>;

// Shows a modal message box (flags as for MessageBoxW) and returns the button pressed.
int ShowMessage(HWND owner, std::string_view text_utf8, std::string_view title_utf8, UINT flags);

// Puts `responder` in the system's place (nullptr: the system again); returns the one before.
MessageResponder SetMessageResponder(MessageResponder responder);

}  // namespace vantro
