#include "drop/run_drop_win.h"

#include <shlobj.h>

#include <cstdio>
#include <unordered_map>

#include "drop/drop_plan.h"
#include "drop/drop_report.h"
#include "drop/space_check_win.h"
#include "drop/undo_runner_win.h"
#include "base/folder_walk_win.h"
#include "base/late_bound_win.h"
#include "base/system_handles_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/shell_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

ShellFileOperation shell_file_operation = nullptr;  // nullptr: SHFileOperationW

bool FolderExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What one shell file operation gave back.
struct ShellResult {
  int code = 0;
  bool aborted = false;
  bool asked = false;  // the shell showed a window of its own on this thread
};

// Notes whether any window is created on this thread while it lives: the shell's questions and
// error dialogs.
class DialogWatch {
 public:
  DialogWatch() {
    seen_ = false;
    hook_ = HookThisThread(&DialogWatch::Hook);
  }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;
  bool seen() const { return seen_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
      const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lp);
      if (create->lpcs->hwndParent == nullptr || (create->lpcs->style & WS_CHILD) == 0) {
        seen_ = true;
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline thread_local bool seen_ = false;
  UniqueHook hook_;
};

// Whether the user must be told: a failure the shell did not report with a dialog of its own.
// The user cancelling in the shell's dialog is no failure. Wine's shell reports a failed
// operation (a target it cannot write, several plain files moved at once) as a cancel, without
// showing anything; Windows shows its own dialog for a failure, unless the drop is unattended
// and the shell was told to show none.
bool MustReport(const ShellResult& r, bool unattended) {
  if (ShellFailed(r.code, r.aborted)) return true;
  return r.code != 0 && !r.asked && (RunsOnWine() || unattended);
}

// One shell file operation on names[first .. first + count - 1], owned by `owner`.
ShellResult RunShellRequest(HWND owner, int func, int flags, const ShellRequest& request,
                            const std::vector<std::wstring>& names, const std::string& target) {
  // Both lists end with two NUL characters: every name ends with one, the list with one more.
  std::wstring from;
  for (size_t i = request.first; i < request.first + request.count; ++i) {
    from.append(names[i]).push_back(L'\0');
  }
  from.push_back(L'\0');
  std::wstring to = Widen(target);
  to.append(2, L'\0');

  SHFILEOPSTRUCTW op = {};
  op.hwnd = owner;
  op.wFunc = static_cast<UINT>(func);
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = static_cast<FILEOP_FLAGS>(flags);
  op.fAnyOperationsAborted = FALSE;
  op.hNameMappings = nullptr;
  op.lpszProgressTitle = nullptr;
  const DialogWatch watch;
  const int code =
      shell_file_operation != nullptr ? shell_file_operation(&op) : SHFileOperationW(&op);
  return ShellResult{code, op.fAnyOperationsAborted != FALSE, watch.seen()};
}

// The flags of a drop nobody answers: no dialog, no progress, no question. Names taken at the
// target are set aside before (ArrivalTaken); should one be taken in between, the shell gives
// it a new name on Windows rather than overwriting it.
int UnattendedFlags(int flags) {
  flags &= ~kFofWantNukeWarning;
  return flags | FOF_SILENT | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR | FOF_RENAMEONCOLLISION;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The path `name` arrives at in `target`.
std::wstring ArrivalPath(const std::wstring& name, const std::string& target) {
  std::wstring folder = Widen(target);
  if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
  const size_t slash = name.find_last_of(L"\\/");
  return folder + name.substr(slash == std::wstring::npos ? 0 : slash + 1);
}

// The first name of the request that did not get where it was sent: still at its place after a
// move or delete, missing from the target after a copy. The request's first name when all look
// done.
const std::wstring& FirstFailed(int func, const ShellRequest& request,
                                const std::vector<std::wstring>& names, const std::string& target) {
  for (size_t i = request.first; i < request.first + request.count; ++i) {
    const std::wstring& name = names[i];
    const std::wstring arrived = ArrivalPath(name, target);
    const bool done = func == kFoCopy   ? Exists(arrived)
                      : func == kFoMove ? !Exists(name) && Exists(arrived)
                                        : !Exists(name);
    if (!done) return name;
  }
  return names[request.first];
}

std::string ReasonFor(int code) {
  std::string reason = ShellErrorReason(code);
  if (!reason.empty()) return reason;
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (n > 0 && text != nullptr) {
    std::wstring w(text, n);
    while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ')) {
      w.pop_back();
    }
    reason = Narrow(w);
  }
  if (text != nullptr) LocalFree(text);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(code));
  return reason.empty() ? std::string("系统没有完成这个操作（代码 ") + hex + "）。" : reason;
}

// The first path inside the dropped folder `folder` that is longer than the shell takes
// (kShellPathLimit), at its place or once copied into `target`; "" when there is none, or when
// `folder` is no folder. Linked folders are not entered.
std::wstring FirstTooDeep(const std::wstring& folder, const std::string& target) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return {};
  }
  // An inside path arrives as the target, a "\\" and the path from the folder's own name on.
  const size_t slash = folder.find_last_of(L"\\/");
  const size_t parent = slash == std::wstring::npos ? 0 : slash + 1;
  const std::wstring to = Widen(target);
  const size_t arrival = to.size() + (to.empty() || to.back() == L'\\' ? 0 : 1);
  std::wstring too_deep;
  WalkFolderTree(
      folder, {.visit = [&](const std::wstring& dir, const WIN32_FIND_DATAW& found) {
        std::wstring path = dir;
        if (path.back() != L'\\') path.push_back(L'\\');
        path.append(found.cFileName);
        if (path.size() > kShellPathLimit || arrival + path.size() - parent > kShellPathLimit) {
          too_deep = std::move(path);
          return false;
        }
        return true;
      }});
  return too_deep;
}

}  // namespace

void SetShellFileOperation(ShellFileOperation operation) {
  shell_file_operation = operation;
}

DropResult RunDrop(const DropRequest& request, DropSink& sink) {
  const DropState& state = request.state;
  const std::vector<std::wstring>& wide_names = request.items.wide;
  const std::vector<std::string>& names = request.items.utf8;
  DropResult result;
  DropPlan plan = PlanDrop(
      state, names,
      [&request] { return ExtSortFile(request.program_folder).ReadAll(StarFill::kStrip); },
      FolderExists);
  if (plan.refused) {
    sink.Failed(RefusalMessage(plan.refusal, plan.refused_path));
    return result;
  }
  // The shell copies what lies inside a folder through buffers of MAX_PATH: Wine's leaves out
  // what would arrive deeper, or cuts its name, and reports success. Such a folder is not
  // copied at all, and the user is told.
  std::unordered_map<uint32_t, std::wstring> too_deep;
  if (plan.func == kFoCopy) {
    SetAside(plan, [&](uint32_t i, const DropTarget& target) {
      std::wstring inside = FirstTooDeep(wide_names[i], target.path);
      if (inside.empty()) return true;
      too_deep.emplace(i, std::move(inside));
      return false;
    });
  }

  // Room on the target disks for what the shell is to be given is counted, and asked about,
  // before anything is made or moved.
  const HWND owner = sink.Owner();
  if (request.unattended) {
    plan.flags = UnattendedFlags(plan.flags);
    if (plan.func != kFoDelete) {
      SetAside(
          plan,
          [&](uint32_t i, const DropTarget& target) {
            return !Exists(ArrivalPath(wide_names[i], target.path));
          },
          &result.name_taken);
      // Nothing left to carry out: the last undo record stays as it is.
      if (plan.requests.empty() && plan.too_long.empty()) return result;
    }
  }
  const auto go_on = [&sink](const std::string& question) {
    return sink.GoOnWithoutRoom(question);
  };
  if (CheckDropSpace(owner, plan, names, wide_names, go_on, !request.unattended) !=
      SpaceAnswer::kGoOn) {
    return result;
  }

  // Which targets are taken before the shell runs: what undo must leave alone.
  UndoRecord undo = NoteDropTargets(plan, wide_names);
  std::vector<bool> created(plan.targets.size(), false);
  std::string failure;  // the first failure's message: one message for the whole drop
  size_t done = 0;
  for (const ShellRequest& shell_request : plan.requests) {
    const DropTarget& target = plan.targets[shell_request.target];
    if (!created[shell_request.target]) {
      for (const std::string& folder : target.folders_to_create) CreateOneFolder(folder);
      created[shell_request.target] = true;
    }
    result.current_folder_path = target.path;
    const ShellResult shell =
        RunShellRequest(owner, plan.func, plan.flags, shell_request, wide_names, target.path);
    // A failure the shell did not report with a dialog of its own; the user cancelling is none.
    if (failure.empty() && MustReport(shell, request.unattended)) {
      failure = ShellFailureMessage(
          state.operation, Narrow(FirstFailed(plan.func, shell_request, wide_names, target.path)),
          target.path, ReasonFor(shell.code), shell_request.count);
    }
    sink.Progress(++done, plan.requests.size());
  }
  // Names too long for the shell were left where they are: said in the same message.
  if (!plan.too_long.empty()) {
    if (!failure.empty()) failure += "\n\n";
    const uint32_t first = plan.too_long.front();
    const auto inside = too_deep.find(first);
    failure += TooLongMessage(state.operation, names[first], plan.too_long.size(),
                              inside == too_deep.end() ? "" : Narrow(inside->second));
  }
  // The drop replaces the last one's undo record.
  StoreDropUndo(std::move(undo), request.program_folder);
  result.carried_out = true;
  if (!failure.empty()) sink.Failed(failure);
  return result;
}

}  // namespace vantro
