// Files dragged over the drop window: the bubble that tells what the drop would do, the cursor's
// effect, and the drop itself, handed to the same file operations as WM_DROPFILES.
#include <algorithm>

#include "app/drop_files_win.h"
#include "app/drop_preview.h"
#include "app/drop_window_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/wide_win.h"

namespace vantro {

void DropWindow::RegisterDragTarget() {
  drop_target_.on_enter = [this](const std::vector<std::wstring>& names) {
    return OnDragEnter(names);
  };
  drop_target_.on_leave = [this] { OnDragLeave(); };
  drop_target_.on_drop = [this](HDROP drop) { return OnDragDrop(drop); };
  // Fails only without OLE on this thread; WM_DROPFILES still brings the drops then.
  drop_target_.Register(hwnd());
}

DWORD DropWindow::OnDragEnter(const std::vector<std::wstring>& names) {
  ++drag_serial_;  // a hide still waiting from the last leave is for an older drag
  std::vector<std::string> utf8;
  utf8.reserve(names.size());
  for (const std::wstring& name : names) utf8.push_back(Narrow(name));
  // The plan is made once per entry, by the drop's own planner, from the rules on disk.
  const DropState state{operation(), current_folder_id(), current_folder_path(),
                        PathToUtf8(program_folder())};
  const DropPreview preview = PreviewDrop(
      state, current_folder_id() == 0 ? std::string_view() : std::string_view(caption()), utf8,
      [this] { return ExtSortFile(program_folder()).ReadAll(StarFill::kStrip); });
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

DWORD DropWindow::OnDragDrop(HDROP drop) {
  drag_bubble_.Hide();
  // Handled from the window's queue, as WM_DROPFILES is: the source is not kept waiting while
  // the files are copied or moved, and the shell's questions come from the message loop.
  posted_drag_drops_.push_back(DroppedNames(drop));
  if (!PostMessageW(hwnd(), kDragDropMessage, 0, reinterpret_cast<LPARAM>(drop))) {
    posted_drag_drops_.pop_back();
    DragFinish(drop);
    return DROPEFFECT_NONE;
  }
  // The files are the program's to copy or move: told "copied", a source leaves its own files
  // alone (told "moved", some would delete what they believe is a copy). Any effect but none
  // also tells Wine that the drop was taken, so that it does not post WM_DROPFILES as well.
  return DROPEFFECT_COPY;
}

void DropWindow::DropDragged(HDROP drop) {
  const std::vector<std::wstring> names = DroppedNames(drop);
  const auto posted = std::find(posted_drag_drops_.begin(), posted_drag_drops_.end(), names);
  if (posted != posted_drag_drops_.end()) {
    posted_drag_drops_.erase(posted);
    // A system that posts WM_DROPFILES for the same drop as well, after it: the copy waiting in
    // the queue is let go. Other drops waiting there keep their place after this one.
    std::vector<HDROP> others;
    MSG msg;
    bool seen = false;
    while (PeekMessageW(&msg, hwnd(), WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) {
      const auto waiting = reinterpret_cast<HDROP>(msg.wParam);
      if (!seen && DroppedNames(waiting) == names) {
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
  HandleDrop(drop);
}

void DropWindow::OnDropFilesMessage(HDROP drop) {
  if (!posted_drag_drops_.empty()) {
    // The same drop as an OLE drop still waiting in the queue (a system that posts both): that
    // one carries it.
    const auto posted =
        std::find(posted_drag_drops_.begin(), posted_drag_drops_.end(), DroppedNames(drop));
    if (posted != posted_drag_drops_.end()) {
      posted_drag_drops_.erase(posted);
      DragFinish(drop);
      return;
    }
  }
  HandleDrop(drop);
}

void DropWindow::HandleDrop(HDROP drop) {
  ++drops_handled_;
  DropFiles(drop);
}

}  // namespace vantro
