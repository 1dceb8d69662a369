// Files dropped on the drop window: WM_DROPFILES, and files dragged over it by OLE drag and
// drop, with the bubble that tells what the drop would do and the cursor's effect. Both hand
// the drop to the drop engine (RunDrop).
#include <algorithm>

#include "app/drop_window_win.h"
#include "controls/message_box_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "drop/drop_preview.h"
#include "drop/drop_report.h"
#include "drop/run_drop_win.h"

namespace vantro {

void DropWindow::AcceptDrops() {
  // WM_DROPFILES then reaches the window's own dispatch.
  DragAcceptFiles(hwnd(), TRUE);
  // An OLE drag (the shell's, most programs') is seen while it hovers, too.
  drop_target_.on_enter = [this](const DroppedItems& items) { return OnDragEnter(items); };
  drop_target_.on_leave = [this] { OnDragLeave(); };
  drop_target_.on_drop = [this](DroppedItems items) { return OnDragDrop(std::move(items)); };
  // Fails only without OLE on this thread; WM_DROPFILES still brings the drops then.
  drop_target_.Register(hwnd());
}

DWORD DropWindow::OnDragEnter(const DroppedItems& items) {
  ++drag_serial_;  // a hide still waiting from the last leave is for an older drag
  // The plan is made once per entry, by the drop's own planner, from the rules on disk.
  const DropState state{operation(), current_folder_id(), current_folder_path(),
                        PathToUtf8(program_folder())};
  const DropPreview preview = PreviewDrop(
      state, current_folder_id() == 0 ? std::string_view() : std::string_view(caption()),
      items.utf8, [this] { return ReadAllExtSortRecords(program_folder(), StarFill::kStrip); });
  if (preview.text.empty()) {
    drag_bubble_.Hide();
  } else {
    drag_bubble_.Show(hwnd(), scale_, preview.text);
  }
  return preview.effect;
}

void DropWindow::OnDragLeave() {
  // Some systems (Wine) report a leave and a new entry whenever the pointer crosses one of the
  // window's controls. The bubble goes once the message is handled, and only when no drag has
  // entered since: it does not blink on the way across.
  if (!drag_bubble_.visible()) return;
  if (!PostMessageW(hwnd(), kDragEndedMessage, drag_serial_, 0)) drag_bubble_.Hide();
}

void DropWindow::OnDragEnded(WPARAM serial) {
  if (serial == drag_serial_) drag_bubble_.Hide();
}

DWORD DropWindow::OnDragDrop(DroppedItems items) {
  drag_bubble_.Hide();
  // Handled from the window's queue, as WM_DROPFILES is: the source is not kept waiting while
  // the files are copied or moved, and the shell's questions come from the message loop.
  posted_drag_drops_.push_back({std::move(items), true});
  if (!PostMessageW(hwnd(), kDragDropMessage, 0, 0)) {
    posted_drag_drops_.pop_back();
    return DROPEFFECT_NONE;
  }
  // The files are the program's to copy or move: told "copied", a source leaves its own files
  // alone (told "moved", some would delete what they believe is a copy). Any effect but none
  // also tells Wine that the drop was taken, so that it does not post WM_DROPFILES as well.
  return DROPEFFECT_COPY;
}

void DropWindow::DropDragged() {
  // Posted messages come in order: the oldest OLE drop waiting is this one.
  if (posted_drag_drops_.empty()) return;
  PostedDrop posted = std::move(posted_drag_drops_.front());
  posted_drag_drops_.pop_front();
  if (posted.twin_expected) {
    // A system that posts WM_DROPFILES for the same drop as well, after it: the copy waiting in
    // the queue is let go. Other drops waiting there keep their place after this one.
    std::vector<HDROP> others;
    MSG msg;
    bool seen = false;
    while (PeekMessageW(&msg, hwnd(), WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) {
      const auto waiting = reinterpret_cast<HDROP>(msg.wParam);
      if (!seen && ReadDroppedItems(waiting) == posted.items) {
        seen = true;
        DragFinish(waiting);
      } else {
        others.push_back(waiting);
      }
    }
    for (HDROP other : others) {
      if (!PostMessageW(hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(other), 0)) {
        DragFinish(other);
      }
    }
  }
  HandleDrop(posted.items);
}

void DropWindow::OnDropFilesMessage(HDROP drop) {
  const DroppedItems items = ReadDroppedItems(drop);
  DragFinish(drop);
  // The same drop as an OLE drop still waiting in the queue (a system that posts both): that
  // one carries it.
  const auto twin = std::find_if(
      posted_drag_drops_.begin(), posted_drag_drops_.end(),
      [&](const PostedDrop& posted) { return posted.twin_expected && posted.items == items; });
  if (twin != posted_drag_drops_.end()) {
    twin->twin_expected = false;
    return;
  }
  HandleDrop(items);
}

void DropWindow::HandleDrop(const DroppedItems& items) {
  ++drops_handled_;
  const DropRequest request{
      {operation(), current_folder_id(), current_folder_path(), PathToUtf8(program_folder())},
      program_folder(),
      items};
  const DropResult result = RunDrop(request, *this);
  // A target chosen meanwhile (the shell's dialogs let hotkeys through) keeps its own path.
  if (result.current_folder_path && current_folder_id() == request.state.current_folder_id) {
    set_current_folder_path(*result.current_folder_path);
  }
}

HWND DropWindow::Owner() const {
  return hwnd();
}

void DropWindow::Failed(std::string_view message) {
  ShowMessage(hwnd(), message, kDropErrorTitle, MB_OK | MB_ICONERROR);
}

}  // namespace vantro
