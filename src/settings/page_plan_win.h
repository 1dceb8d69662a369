// Carrying out what a page's button decided (page_rules.h): the messages through the message
// seam, the writes through the record files, a failed write said, never success after it.
#pragma once

#include <windows.h>

#include <functional>

#include "base/message_box_win.h"
#include "settings/page_rules.h"

namespace vantro {

inline void ShowPageMessage(HWND owner, const PageMessage& m, UINT icon) {
  ShowMessage(owner, m.text, m.title, MB_OK | icon);
}

// Runs the plan: its refusal, or its question (only Yes goes on; `still_valid`, asked after the
// question, stops silently when the choice changed meanwhile), its writes in order and its
// success message. Returns true when every write succeeded; a failed write shows `failed` and
// stops.
template <typename Record>
bool RunPagePlan(HWND owner, const PagePlan<Record>& plan,
                 const std::function<bool(int record, const Record& value)>& write,
                 const PageMessage& failed, const std::function<bool()>& still_valid = nullptr) {
  if (plan.refusal) {
    ShowPageMessage(owner, *plan.refusal, MB_ICONERROR);
    return false;
  }
  if (plan.writes.empty()) return false;
  if (plan.question) {
    if (ShowMessage(owner, plan.question->text, plan.question->title, MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
      return false;
    }
    if (still_valid && !still_valid()) return false;
  }
  for (const auto& w : plan.writes) {
    if (!write(w.record, w.value)) {
      ShowPageMessage(owner, failed, MB_ICONERROR);
      return false;
    }
  }
  if (plan.success) ShowPageMessage(owner, *plan.success, MB_ICONINFORMATION);
  return true;
}

// Asks a delete plan's question; true when the record is to be deleted.
inline bool ConfirmDelete(HWND owner, const DeletePlan& plan,
                          const std::function<bool()>& still_valid) {
  if (plan.record <= 0 || !plan.question) return false;
  if (ShowMessage(owner, plan.question->text, plan.question->title, MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return false;
  }
  return !still_valid || still_valid();
}

}  // namespace vantro
