/*
 * Three helpers for the program's own child controls. PaintParentBackground copies what the parent
 * shows under a child: the parent's class brush first, then the parent's WM_PRINTCLIENT painting,
 * shifted into place. PressTracker turns a press and a release into a click and holds the mouse
 * capture between them. ChildControl routes WM_PAINT and WM_PRINTCLIENT through one buffered Draw.
 */
#include "controls/child_control_win.h"

#include "base/handles_win.h"

namespace vantro {

void PaintParentBackground(HWND child, HDC dc, int width, int height) {
  HWND parent = GetParent(child);
  RECT area{0, 0, width, height};
  HBRUSH brush = nullptr;
  if (parent != nullptr) {
    brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(parent, GCLP_HBRBACKGROUND));
  }
  // A class brush may be a system colour index plus one rather than a real brush.
  if (reinterpret_cast<ULONG_PTR>(brush) > 0 && reinterpret_cast<ULONG_PTR>(brush) <= 31) {
    // For example, a class brush set to COLOR_WINDOW + 1 is stored as 6, so GetSysColorBrush(5) is
    // used.
    brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<ULONG_PTR>(brush)) - 1);
  }
  // The fill comes first, so areas the parent does not paint still show its colour. Without a
  // parent, or without a class brush, COLOR_BTNFACE is used.
  FillRect(dc, &area, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
  if (parent == nullptr) return;

  POINT origin{0, 0};
  // If the child sits at 40, 20 in the parent, the viewport moves to -40, -20, so the parent's
  // point 40, 20 lands at 0, 0.
  MapWindowPoints(child, parent, &origin, 1);
  // The guard restores the clip and the origin afterwards, so the caller goes on drawing in dc's
  // own coordinates.
  DcStateGuard state(dc);
  IntersectClipRect(dc, 0, 0, width, height);
  SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

bool ClientContains(HWND hwnd, POINT pt) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return PtInRect(&client, pt) != FALSE;
}

void PressTracker::Down(HWND hwnd) {
  pressed_ = true;
  inside_ = true;
  SetCapture(hwnd);
}

bool PressTracker::Move(HWND hwnd, POINT pt) {
  if (!pressed_) return false;
  const bool inside = ClientContains(hwnd, pt);
  const bool changed = inside != inside_;
  inside_ = inside;
  return changed;
}

bool PressTracker::Up(HWND hwnd, POINT pt) {
  // A release outside the control clears the press without making a click.
  const bool click = pressed_ && ClientContains(hwnd, pt);
  pressed_ = false;
  inside_ = false;
  // The capture is released only if this window holds it, so another window's capture is left
  // alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  return click;
}

void ChildControl::PaintTo(HDC dc) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // A client area of zero size draws nothing.
  if (client.right <= 0 || client.bottom <= 0) return;
  HDC buffer = buffer_.Get(dc, client.right, client.bottom);
  Draw(buffer, client.right, client.bottom);
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
}

LRESULT ChildControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PaintScope paint(hwnd());
      PaintTo(paint.dc());
      return 0;
    }
    // A child of this control that paints its parent's background gets this control's current look
    // through this path.
    case WM_PRINTCLIENT:
      PaintTo(reinterpret_cast<HDC>(wp));
      return 0;
    // Returning 1 reports the background as erased. Draw covers every pixel anyway, so no erase
    // can flash.
    case WM_ERASEBKGND:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace vantro
