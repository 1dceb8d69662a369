/*
 * Sends every message box through one process-wide responder: when one is set it answers,
 * otherwise MessageBoxW shows the UTF-8 texts widened.
 */
#include "base/message_box_win.h"

#include <utility>

#include "data/wide_win.h"

namespace vantro {

namespace {

MessageResponder& Responder() {
  static MessageResponder responder;
  return responder;
}

}  // namespace

int ShowMessage(HWND owner, std::string_view text_utf8, std::string_view title_utf8, UINT flags) {
  if (const MessageResponder& responder = Responder()) {
    return responder(owner, text_utf8, title_utf8, flags);
  }
  return MessageBoxW(owner, Widen(text_utf8).c_str(), Widen(title_utf8).c_str(), flags);
}

MessageResponder SetMessageResponder(MessageResponder responder) {
  // Swaps in the new responder and hands back the old one, so a test can put it back.
  return std::exchange(Responder(), std::move(responder));
}

}  // namespace vantro
