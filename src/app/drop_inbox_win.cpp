#include "app/drop_inbox_win.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/system_handles_win.h"

namespace vantro {

void DropInbox::Accept(HWND window, const Scale& scale) {
  window_ = window;
  scale_ = &scale;
  // WM_DROPFILES then reaches the window's own dispatch.
  DragAcceptFiles(window_, TRUE);
  // An OLE drag (the shell's, most programs') is seen while it hovers, too.
  drop_target_.on_enter = [this](const DroppedItems& items) { return OnDragEnter(items); };
  drop_target_.on_leave = [this] { OnDragLeave(); };
  drop_target_.on_drop = [this](DroppedItems items) { return OnDragDrop(std::move(items)); };
  drop_target_.Register(window_);
}

bool DropInbox::HandleMessage(UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wp));
      return true;
    case kDragDropMessage:
      DropDragged();
      return true;
    case kDragEndedMessage:
      if (wp == drag_serial_) bubble_.Hide();
      return true;
    default:
      return false;
  }
}

DWORD DropInbox::OnDragEnter(const DroppedItems& items) {
  ++drag_serial_;  // a hide still waiting from the last leave is for an older drag
  const DropPreview shown = preview ? preview(items) : DropPreview{};
  if (shown.text.empty()) {
    bubble_.Hide();
  } else {
    bubble_.Show(window_, *scale_, shown.text);
  }
  return shown.effect;
}

void DropInbox::OnDragLeave() {
  // Some systems (Wine) report a leave and a new entry whenever the pointer crosses one of the
  // window's controls. The bubble goes once the message is handled, and only when no drag has
  // entered since: it does not blink on the way across.
  if (!bubble_.visible()) return;
  if (!PostMessageW(window_, kDragEndedMessage, drag_serial_, 0)) bubble_.Hide();
}

DWORD DropInbox::OnDragDrop(DroppedItems items) {
  bubble_.Hide();
  // Handled from the window's queue, as WM_DROPFILES is: the source is not kept waiting while
  // the files are copied or moved, and the shell's questions come from the message loop.
  posted_.push_back({std::move(items), true});
  if (!PostMessageW(window_, kDragDropMessage, 0, 0)) {
    posted_.pop_back();
    return DROPEFFECT_NONE;
  }
  // The files are the program's to copy or move: told "copied", a source leaves its own files
  // alone (told "moved", some would delete what they believe is a copy). Any effect but none
  // also tells Wine that the drop was taken, so that it does not post WM_DROPFILES as well.
  return DROPEFFECT_COPY;
}

void DropInbox::DropDragged() {
  // Posted messages come in order: the oldest OLE drop waiting is this one.
  if (posted_.empty()) return;
  const PostedDrop posted = std::move(posted_.front());
  posted_.pop_front();
  if (posted.twin_expected) {
    // A system that posts WM_DROPFILES for the same drop as well, after it: the copy waiting in
    // the queue is let go. Other drops waiting there keep their place after this one.
    std::vector<HDROP> others;
    MSG msg;
    bool seen = false;
    while (PeekMessageW(&msg, window_, WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) {
      const auto waiting = reinterpret_cast<HDROP>(msg.wParam);
      if (!seen && ReadDroppedItems(waiting) == posted.items) {
        seen = true;
        DragFinish(waiting);
      } else {
        others.push_back(waiting);
      }
    }
    for (HDROP other : others) {
      if (!PostMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(other), 0)) {
        DragFinish(other);
      }
    }
  }
  Deliver(posted.items);
}

void DropInbox::OnDropFiles(HDROP drop) {
  // The handle goes once its names are read.
  const DroppedItems items = ReadDroppedItems(UniqueDrop(drop).get());
  // The same drop as an OLE drop still waiting in the queue (a system that posts both): that
  // one carries it.
  const auto twin = std::find_if(posted_.begin(), posted_.end(), [&](const PostedDrop& posted) {
    return posted.twin_expected && posted.items == items;
  });
  if (twin != posted_.end()) {
    twin->twin_expected = false;
    return;
  }
  Deliver(items);
}

void DropInbox::Deliver(const DroppedItems& items) {
  ++drops_handled_;
  if (deliver) deliver(items);
}

}  // namespace vantro
