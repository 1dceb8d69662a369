#include "drop/undo_runner_win.h"

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <utility>

#include "base/message_box_win.h"
#include "base/system_handles_win.h"
#include "data/file_io.h"
#include "data/paths.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

// The recycle bin's columns: where an item was deleted from, and when.
constexpr GUID kDisplacedProperties = {
    0x9b174b33, 0x40ff, 0x11d2, {0xa2, 0x7e, 0x00, 0xc0, 0x4f, 0xc3, 0x08, 0x71}};
constexpr DWORD kDisplacedFrom = 2;
constexpr DWORD kDisplacedDate = 3;
constexpr UINT kDeletedFromColumn = 1;

uint64_t FileTimeValue(const FILETIME& t) {
  return static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

std::filesystem::path UndoFile(const std::filesystem::path& program_folder) {
  return program_folder / kUndoFileName;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The full path a dropped name arrives at in a folder.
std::string ArrivalPath(const std::wstring& name, const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path.push_back('\\');
  const size_t slash = name.find_last_of(L"\\/");
  return path + Narrow(name.substr(slash == std::wstring::npos ? 0 : slash + 1));
}

// One shell file operation on one item; whether the shell reported success.
bool RunOne(HWND owner, UINT func, const std::string& from, const std::string& to, int flags) {
  std::wstring f = Widen(from);
  f.append(2, L'\0');
  std::wstring t = Widen(to);
  t.append(2, L'\0');
  SHFILEOPSTRUCTW op = {};
  op.hwnd = owner;
  op.wFunc = func;
  op.pFrom = f.c_str();
  op.pTo = to.empty() ? nullptr : t.c_str();
  op.fFlags = static_cast<FILEOP_FLAGS>(flags);
  return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

// While it lives, every dialog that opens on this thread is answered No (or Cancel) at once:
// a command of the recycle bin's menu must never go on to ask the user something, least of all
// whether to erase an item.
class RefuseDialogs {
 public:
  RefuseDialogs() {
    refused_ = false;
    hook_ = HookThisThread(&RefuseDialogs::Hook);
  }
  RefuseDialogs(const RefuseDialogs&) = delete;
  RefuseDialogs& operator=(const RefuseDialogs&) = delete;
  bool active() const { return static_cast<bool>(hook_); }
  bool refused() const { return refused_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
      const HWND window = reinterpret_cast<HWND>(wp);
      wchar_t name[16] = {};
      GetClassNameW(window, name, 16);
      if (lstrcmpW(name, L"#32770") == 0) {
        refused_ = true;
        // A question with Yes and No takes No; any other dialog is cancelled.
        EndDialog(window, GetDlgItem(window, IDNO) != nullptr ? IDNO : IDCANCEL);
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline thread_local bool refused_ = false;
  UniqueHook hook_;
};

std::wstring TakeString(STRRET& s, LPCITEMIDLIST item) {
  wchar_t buffer[MAX_PATH * 2] = {};
  if (FAILED(StrRetToBufW(&s, item, buffer, static_cast<UINT>(std::size(buffer))))) return {};
  return buffer;
}

// Reads a displaced-item property (a text or a date) into `value`.
bool DisplacedProperty(IShellFolder2* bin, LPCITEMIDLIST item, DWORD id, VARIANT* value) {
  const SHCOLUMNID column{kDisplacedProperties, id};
  *value = VARIANT{};
  return SUCCEEDED(bin->GetDetailsEx(item, &column, value));
}

void ClearVariant(VARIANT* value) {
  // The same layout as a PROPVARIANT for the kinds read here (a text, a date).
  PropVariantClear(reinterpret_cast<PROPVARIANT*>(value));
}

// The folder an item of the bin was deleted from.
std::wstring DeletedFrom(IShellFolder2* bin, LPCITEMIDLIST item) {
  VARIANT value;
  if (DisplacedProperty(bin, item, kDisplacedFrom, &value)) {
    std::wstring folder = value.vt == VT_BSTR && value.bstrVal != nullptr ? value.bstrVal : L"";
    ClearVariant(&value);
    if (!folder.empty()) return folder;
  }
  // Shells without the property still show the column.
  SHELLDETAILS details = {};
  if (FAILED(bin->GetDetailsOf(item, kDeletedFromColumn, &details))) return {};
  return TakeString(details.str, item);
}

// When an item was deleted, as a variant date; 0 when the shell does not tell.
double DeletedAt(IShellFolder2* bin, LPCITEMIDLIST item) {
  VARIANT value;
  if (!DisplacedProperty(bin, item, kDisplacedDate, &value)) return 0;
  const double date = value.vt == VT_DATE ? value.date : 0;
  ClearVariant(&value);
  return date;
}

std::wstring TrimSlash(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Whether an item of the bin shown as `name`, deleted from `folder`, was at `path`. The shell may
// show a name without its extension, as the user's folder options say.
bool WasAt(const std::wstring& folder, const std::wstring& name, const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return false;
  if (!SamePath(TrimSlash(folder), TrimSlash(path.substr(0, slash)))) return false;
  const std::wstring file = path.substr(slash + 1);
  if (SamePath(name, file)) return true;
  const size_t dot = file.rfind(L'.');
  return dot != std::wstring::npos && dot > 0 && SamePath(name, file.substr(0, dot));
}

// Asks the bin to restore one item: by the "undelete" verb, else by the menu's command named so,
// else (a shell whose menu names no verbs) by its first command. Every dialog is answered No.
void InvokeRestore(HWND owner, IShellFolder2* bin, LPCITEMIDLIST item, const std::wstring& path) {
  ComPtr<IContextMenu> menu;
  LPCITEMIDLIST items[] = {item};
  if (FAILED(bin->GetUIObjectOf(owner, 1, items, IID_IContextMenu, nullptr, menu.out())) || !menu) {
    return;
  }
  const RefuseDialogs refuse;
  if (!refuse.active()) return;
  CMINVOKECOMMANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = CMIC_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = "undelete";
  info.nShow = SW_SHOWNORMAL;
  menu->InvokeCommand(&info);
  if (Exists(path) || refuse.refused()) return;

  HMENU popup = CreatePopupMenu();
  if (popup == nullptr) return;
  // Commands numbered from 0: a command's number is also its offset.
  if (SUCCEEDED(menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_NORMAL))) {
    UINT chosen = static_cast<UINT>(-1);
    UINT first = static_cast<UINT>(-1);
    bool any_verb = false;
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
      const UINT id = GetMenuItemID(popup, i);
      if (id == static_cast<UINT>(-1)) continue;  // a separator or a submenu
      if (first == static_cast<UINT>(-1)) first = id;
      char verb[64] = {};
      if (SUCCEEDED(menu->GetCommandString(id, GCS_VERBA, nullptr, verb, sizeof verb)) &&
          verb[0] != '\0') {
        any_verb = true;
        if (lstrcmpiA(verb, "undelete") == 0) chosen = id;
      }
    }
    if (chosen == static_cast<UINT>(-1) && !any_verb) chosen = first;
    if (chosen != static_cast<UINT>(-1)) {
      info.lpVerb = MAKEINTRESOURCEA(chosen);
      menu->InvokeCommand(&info);
    }
  }
  DestroyMenu(popup);
}

}  // namespace

std::optional<PathInfo> LookAtPath(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (path.empty() || !GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  PathInfo info;
  info.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!info.folder) {
    info.stamp.size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    info.stamp.write_time = FileTimeValue(data.ftLastWriteTime);
  }
  return info;
}

UndoRecord NoteDropTargets(const DropPlan& plan, const std::vector<std::wstring>& names) {
  UndoRecord record;
  const UndoKind kind = plan.func == kFoCopy   ? UndoKind::kCopy
                        : plan.func == kFoMove ? UndoKind::kMove
                                               : UndoKind::kRecycle;
  if (plan.refused || plan.func == 0) return record;
  // The folders the drop makes for its targets (outermost first), when they are missing now.
  std::vector<bool> noted(plan.targets.size(), false);
  for (const ShellRequest& request : plan.requests) {
    if (kind == UndoKind::kRecycle || noted[request.target]) continue;
    noted[request.target] = true;
    for (const std::string& folder : plan.targets[request.target].folders_to_create) {
      if (LookAtPath(folder)) continue;
      UndoItem made;
      made.kind = UndoKind::kMadeFolder;
      made.source = folder;
      made.folder = true;
      record.items.push_back(std::move(made));
    }
  }
  for (const ShellRequest& request : plan.requests) {
    for (size_t i = request.first; i < request.first + request.count && i < names.size(); ++i) {
      UndoItem item;
      item.kind = kind;
      item.source = Narrow(names[i]);
      if (kind != UndoKind::kRecycle) {
        item.target = ArrivalPath(names[i], plan.targets[request.target].path);
        // The dropped item itself (a copy into its own folder) counts as taken too: it is never
        // the undo's to take away.
        item.existed_before = LookAtPath(item.target).has_value();
      }
      record.items.push_back(std::move(item));
    }
  }
  return record;
}

bool StoreDropUndo(UndoRecord record, const std::filesystem::path& program_folder) {
  std::vector<UndoItem> done;
  for (UndoItem& item : record.items) {
    const auto source = LookAtPath(item.source);
    if (item.kind == UndoKind::kMadeFolder) {
      if (source && source->folder) done.push_back(std::move(item));
      continue;
    }
    const auto target = item.kind == UndoKind::kRecycle ? std::nullopt : LookAtPath(item.target);
    const bool arrived = item.kind == UndoKind::kCopy   ? target.has_value()
                         : item.kind == UndoKind::kMove ? !source && target
                                                        : !source;
    if (!arrived) continue;
    if (target) {
      item.folder = target->folder;
      if (!target->folder) item.stamp = target->stamp;
    }
    done.push_back(std::move(item));
  }
  // Folders made, without any item that arrived, leave nothing to undo.
  if (std::all_of(done.begin(), done.end(),
                  [](const UndoItem& item) { return item.kind == UndoKind::kMadeFolder; })) {
    done.clear();
  }
  record.items = std::move(done);
  FILETIME now = {};
  GetSystemTimeAsFileTime(&now);
  record.time = FileTimeValue(now);
  const auto file = UndoFile(program_folder);
  if (record.items.empty()) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return !ec;
  }
  if (WriteFileAtomically(file, FormatUndoRecord(record))) return true;
  // The last drop's record must not pass for this one's: an undo would take back the older drop.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return false;
}

std::optional<UndoRecord> ReadUndoRecord(const std::filesystem::path& program_folder) {
  const auto bytes = ReadWholeFile(UndoFile(program_folder));
  if (!bytes) return std::nullopt;
  auto record = ParseUndoRecord(*bytes);
  if (!record || record->items.empty()) return std::nullopt;
  return record;
}

bool HasUndo(const std::filesystem::path& program_folder) {
  return ReadUndoRecord(program_folder).has_value();
}

std::vector<bool> RestoreFromRecycleBin(HWND owner, const std::vector<std::string>& paths) {
  std::vector<bool> restored(paths.size(), false);
  if (paths.empty()) return restored;
  std::vector<std::wstring> wanted;
  for (const std::string& p : paths) wanted.push_back(Widen(p));

  const ComScope com;
  ComPtr<IShellFolder> desktop;
  UniqueItemIdList bin_id;
  ComPtr<IShellFolder2> bin;
  if (FAILED(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.out()))) || !desktop ||
      FAILED(SHGetSpecialFolderLocation(owner, CSIDL_BITBUCKET, bin_id.out())) ||
      FAILED(desktop->BindToObject(bin_id.get(), nullptr, IID_IShellFolder2, bin.out())) || !bin) {
    return restored;
  }
  ComPtr<IEnumIDList> items;
  if (bin->EnumObjects(owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                       reinterpret_cast<IEnumIDList**>(items.out())) != S_OK ||
      !items) {
    return restored;
  }
  // For each wanted path, the bin's item for it (the most recently deleted).
  std::vector<UniqueItemIdList> found(paths.size());
  std::vector<double> found_at(paths.size(), -1);
  for (;;) {
    UniqueItemIdList item;
    if (items->Next(1, item.out(), nullptr) != S_OK || item.get() == nullptr) break;
    STRRET name_ret = {};
    if (FAILED(bin->GetDisplayNameOf(item.get(), SHGDN_INFOLDER, &name_ret))) continue;
    const std::wstring name = TakeString(name_ret, item.get());
    const std::wstring folder = DeletedFrom(bin.get(), item.get());
    if (name.empty() || folder.empty()) continue;
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (!WasAt(folder, name, wanted[i])) continue;
      const double at = DeletedAt(bin.get(), item.get());
      if (at > found_at[i]) {
        found_at[i] = at;
        found[i] = std::move(item);
      }
      break;
    }
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    // Never over something that has taken the place meanwhile.
    if (found[i].get() == nullptr || Exists(wanted[i])) continue;
    InvokeRestore(owner, bin.get(), found[i].get(), wanted[i]);
    restored[i] = Exists(wanted[i]);
  }
  return restored;
}

size_t UndoLastDrop(HWND owner, const std::filesystem::path& program_folder) {
  const auto record = ReadUndoRecord(program_folder);
  if (!record) {
    ShowMessage(owner, kNothingToUndoText, kUndoTitle, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  // Once only: the record goes before anything is undone.
  std::error_code ec;
  std::filesystem::remove(UndoFile(program_folder), ec);
  if (std::filesystem::exists(UndoFile(program_folder), ec) || ec) {
    ShowMessage(owner, kUndoRecordStuckText, kUndoTitle, MB_OK | MB_ICONWARNING);
    return 0;
  }

  UndoPlan plan = PlanUndo(*record, LookAtPath);
  size_t done = 0;
  std::vector<std::string> to_restore;
  std::vector<const UndoStep*> restore_steps;
  for (const UndoStep& step : plan.steps) {
    const UndoItem& item = record->items[step.item];
    bool ok = false;
    switch (step.action) {
      case UndoAction::kRecycle:
        // To the bin; should the system be unable to keep it there, it asks first.
        RunOne(owner, FO_DELETE, step.from, {}, ShellOperationFlags(Operation::kDelete));
        ok = !LookAtPath(step.from).has_value();
        break;
      case UndoAction::kMoveBack:
        // The place was free when planned; should it be taken now, the shell asks first.
        RunOne(owner, FO_MOVE, step.from, step.to, FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR);
        ok = !LookAtPath(step.from).has_value() && LookAtPath(step.to).has_value();
        break;
      case UndoAction::kRestore:
        to_restore.push_back(step.to);
        restore_steps.push_back(&step);
        continue;
      case UndoAction::kRemoveFolder:
        // Only an empty folder goes; one that holds anything now stays as it is.
        RemoveDirectoryW(Widen(step.from).c_str());
        continue;
    }
    if (ok) {
      ++done;
    } else {
      plan.skipped.push_back(
          {item.kind == UndoKind::kRecycle ? item.source : item.target, UndoSkipReason::kFailed});
    }
  }
  const std::vector<bool> restored = RestoreFromRecycleBin(owner, to_restore);
  for (size_t i = 0; i < restored.size(); ++i) {
    if (restored[i]) {
      ++done;
    } else {
      plan.skipped.push_back({restore_steps[i]->to, UndoSkipReason::kNotInBin});
    }
  }
  if (const std::string message = UndoSkipMessage(plan.skipped); !message.empty()) {
    ShowMessage(owner, message, kUndoTitle, MB_OK | MB_ICONWARNING);
  }
  return done;
}

}  // namespace vantro
