// What a screen reader reads of the program's own-drawn windows (Active Accessibility).
//
// A window that draws its parts itself answers WM_GETOBJECT for its client area with an
// IAccessible made here: it wraps the system's standard object for the window (parent, window
// state, location, keyboard focus, navigation) and takes the role, name, state and the simple
// children (parts without a window of their own) from an AccessibleSource, which the window
// implements. The object asks its source afresh on every call, so what it reads is always what
// the window shows; once the source is gone (the window closed while a reader still holds the
// object) every call fails as for a disconnected object.
#pragma once

#include <windows.h>
// The roles and states (ROLE_SYSTEM_..., STATE_SYSTEM_...).
#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantro {

// A part of a window without a window of its own (a menu item, a label).
struct AccessiblePart {
  std::wstring name;
  long role = 0;   // ROLE_SYSTEM_...
  long state = 0;  // STATE_SYSTEM_... flags
  RECT client{};   // its place in the window's client area, in pixels
  std::wstring shortcut;
  std::wstring default_action;
};

class AccessibleSource {
 public:
  AccessibleSource();
  AccessibleSource(const AccessibleSource&) = delete;
  AccessibleSource& operator=(const AccessibleSource&) = delete;
  virtual ~AccessibleSource();

  // The window itself. A role of 0 and no name keep what the standard object says; the state is
  // the standard object's, which the source may add to.
  virtual long AccessibleRole() const { return 0; }
  virtual std::optional<std::wstring> AccessibleName() const { return std::nullopt; }
  virtual long AccessibleState(long standard) const { return standard; }
  // The parts, in the order a reader goes through them; their child ids are 1, 2, ...
  virtual std::vector<AccessiblePart> AccessibleParts() const { return {}; }
  // The child id of the part that has the focus, 0 for none.
  virtual long AccessibleFocusedPart() const { return 0; }
  // Does a part's default action (child id 1, 2, ...); false when it has none.
  virtual bool DoAccessibleAction(long /*child*/) { return false; }

  // The answer to WM_GETOBJECT for the client area of `hwnd`; nothing for any other object
  // (the caller passes the message on).
  std::optional<LRESULT> AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp);

 private:
  std::shared_ptr<AccessibleSource*> link_;
};

// Tells readers that something of `hwnd`'s client area changed (EVENT_OBJECT_..., a child id
// or CHILDID_SELF).
void NotifyAccessibleEvent(DWORD event, HWND hwnd, long child = CHILDID_SELF);

}  // namespace vantro
