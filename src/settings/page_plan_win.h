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

// Asks a question (Yes and No; No the default when the question says so); true on Yes.
inline bool AskPageQuestion(HWND owner, const PageMessage& q) {
  return ShowMessage(owner, q.text, q.title,
                     MB_YESNO | MB_ICONQUESTION | (q.default_no ? MB_DEFBUTTON2 : 0)) == IDYES;
}

// Runs the plan: its refusal (a warning), or `ready` (false stops: it has said why), its
// question (only Yes goes on; `still_valid`, asked after the question, stops silently when the
// choice changed meanwhile), its writes in order and its success message. Returns true when
// every write succeeded; a failed write shows `failed` and stops.
template <typename Record>
bool RunPagePlan(HWND owner, const PagePlan<Record>& plan,
                 const std::function<bool(int record, const Record& value)>& write,
                 const PageMessage& failed, const std::function<bool()>& still_valid = nullptr,
                 const std::function<bool()>& ready = nullptr) {
  if (plan.refusal) {
    ShowPageMessage(owner, *plan.refusal, MB_ICONWARNING);
    return false;
  }
  if (plan.writes.empty()) return false;
  if (ready && !ready()) return false;
  if (plan.question) {
    if (!AskPageQuestion(owner, *plan.question)) return false;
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

// Shows a delete plan's refusal or asks its question; true when the record is to be deleted.
inline bool ConfirmDelete(HWND owner, const DeletePlan& plan,
                          const std::function<bool()>& still_valid) {
  if (plan.refusal) {
    ShowPageMessage(owner, *plan.refusal, MB_ICONWARNING);
    return false;
  }
  if (plan.record <= 0 || !plan.question || !AskPageQuestion(owner, *plan.question)) return false;
  return !still_valid || still_valid();
}

}  // namespace vantro
