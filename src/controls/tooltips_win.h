// The system's tooltips for parts of a window that are drawn, not controls of their own: each
// part a rectangle of the window's client area with its text, shown after the usual hover delay.
#pragma once

#include <windows.h>

#include <string_view>

namespace vantro {

class Tooltips {
 public:
  Tooltips() = default;
  Tooltips(const Tooltips&) = delete;
  Tooltips& operator=(const Tooltips&) = delete;
  ~Tooltips();

  // The tooltip window for the parts of `owner`; the common controls must be started. It is a
  // window of its own, not owned by `owner`: Wine keeps an owner from becoming topmost again
  // while a window it owns is not (the drop window's "always on top" is switched at run time).
  // Returns false when the system could not make it.
  bool Create(HWND owner);
  // Tool `id` of the owner: its rectangle (client pixels) and text, added the first time.
  void Set(UINT id, const RECT& rect, std::string_view text_utf8);
  // Every message of the owner goes through here first: the mouse's are handed to the tooltips,
  // which show and hide by them. (Rather than the tooltips' own subclass of the owner, which
  // the common controls look up as a window property at each of its messages: under Wine a
  // round trip to the server each.)
  void Relay(UINT msg, WPARAM wp, LPARAM lp) const;
  // A new rectangle for tool `id` (the owner was laid out again).
  void Move(UINT id, const RECT& rect);
  HWND hwnd() const { return tips_; }

 private:
  HWND owner_ = nullptr;
  HWND tips_ = nullptr;
};

}  // namespace vantro
