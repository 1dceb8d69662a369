// Files dropped on the drop window, whichever way the system brings them: WM_DROPFILES, or an
// OLE drag and drop. While an OLE drag hovers, a bubble beside the window tells what the drop
// would do and the cursor shows copy or move to match. Each drop is read once and handed on from
// the window's queue, never twice: some systems post WM_DROPFILES for an OLE drop as well.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>

#include "controls/bubble_win.h"
#include "picture/scale.h"
#include "drop/drop_preview.h"
#include "drop/drop_target_win.h"
#include "drop/dropped_items_win.h"

namespace vantro {

class DropInbox {
 public:
  // What a drag of these names would do: the bubble's text ("" for none) and the cursor's effect.
  std::function<DropPreview(const DroppedItems& items)> preview;
  // A drop to carry out.
  std::function<void(const DroppedItems& items)> deliver;

  DropInbox() = default;
  DropInbox(const DropInbox&) = delete;
  DropInbox& operator=(const DropInbox&) = delete;

  // Starts taking drops for `window`, whose scale the bubble takes (it must outlive the inbox's
  // registration). The OLE registration fails only without OLE on this thread; WM_DROPFILES still
  // brings the drops then.
  void Accept(HWND window, const Scale& scale);
  // Ends the OLE registration (before the window goes).
  void Revoke() { drop_target_.Revoke(); }

  // WM_DROPFILES and the inbox's own messages to the window; false for any other message.
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  IDropTarget* drop_target() { return &drop_target_; }
  const Bubble& bubble() const { return bubble_; }
  // Drops handed on so far, by either way (for tests).
  int drops_handled() const { return drops_handled_; }

 private:
  static constexpr UINT kDragDropMessage = WM_APP + 3;   // an OLE drop waits in posted_
  static constexpr UINT kDragEndedMessage = WM_APP + 4;  // wParam: the serial of the drag that left

  DWORD OnDragEnter(const DroppedItems& items);
  void OnDragLeave();
  DWORD OnDragDrop(DroppedItems items);
  void DropDragged();
  void OnDropFiles(HDROP drop);
  void Deliver(const DroppedItems& items);

  HWND window_ = nullptr;
  const Scale* scale_ = nullptr;
  OleDropTarget drop_target_;
  Bubble bubble_;
  WPARAM drag_serial_ = 0;  // counts the drags that entered; a leave hides only its own bubble
  // Each OLE drop posted to the window and not yet handled, oldest first. Until its twin is
  // seen, a WM_DROPFILES with the same names is the same drop, posted as well by the system.
  struct PostedDrop {
    DroppedItems items;
    bool twin_expected = true;
  };
  std::deque<PostedDrop> posted_;
  int drops_handled_ = 0;
};

}  // namespace vantro
