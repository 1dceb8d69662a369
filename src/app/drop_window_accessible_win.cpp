/*
 * Builds what a screen reader gets for the drop window: five parts, and one action it can carry
 * out. AccessibleParts pushes the parts in the order of the Part enum, so child id k is parts[k -
 * 1]. Each part takes its box from where the window draws it or from where a child window sits.
 * DoAccessibleAction handles only the folder part.
 */
#include "app/drop_window_accessible_win.h"

#include <oleacc.h>

#include "app/drop_window_win.h"
#include "data/wide_win.h"
#include "drop/operation.h"

namespace vantro {
namespace {

// A child window's place in its parent's client area.
RECT ChildRect(HWND child) {
  RECT r{};
  // A missing or hidden child gets an empty rectangle.
  if (child == nullptr || !IsWindowVisible(child)) return r;
  GetWindowRect(child, &r);
  // The RECT is passed as its two corner POINTs, which turns screen coordinates into the parent's
  // client coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

AccessiblePart MakePart(std::wstring name, long role, RECT client) {
  AccessiblePart part;
  part.name = std::move(name);
  part.role = role;
  // Every part starts read-only; the caller overrides this where needed.
  part.state = STATE_SYSTEM_READONLY;
  part.client = client;
  return part;
}

}  // namespace

std::vector<AccessiblePart> DropWindowReader::AccessibleParts() const {
  std::vector<AccessiblePart> parts;
  parts.push_back(MakePart(Widen(OperationCaption(window_.state().operation())),
                           ROLE_SYSTEM_STATICTEXT, window_.OperationLabelRect()));
  parts.push_back(
      MakePart(Widen(window_.state().caption()), ROLE_SYSTEM_LINK, window_.CaptionBoxRect()));
  parts.back().state = STATE_SYSTEM_LINKED;
  parts.back().default_action = L"打开";
  parts.push_back(MakePart(Widen(window_.free_space_text()), ROLE_SYSTEM_STATICTEXT,
                           window_.FreeSpaceLabelRect()));
  parts.push_back(MakePart(L"主菜单", ROLE_SYSTEM_PUSHBUTTON, ChildRect(window_.picture_window())));
  parts.push_back(
      MakePart(L"退出", ROLE_SYSTEM_PUSHBUTTON, ChildRect(window_.exit_button_window())));
  // Child ids start at 1, hence the - 1. This holds only while the push order above matches the
  // enum.
  parts[kPicture - 1].state = parts[kExit - 1].state = 0;
  return parts;
}

bool DropWindowReader::DoAccessibleAction(long child) {
  // Only the folder part has a default action; every other child id reports false.
  if (child != kFolder) return false;
  window_.OpenCaptionFolder();
  return true;
}

}  // namespace vantro
