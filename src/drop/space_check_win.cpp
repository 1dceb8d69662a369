#include "drop/space_check_win.h"

#include <commctrl.h>

#include <atomic>
#include <memory>

#include "drop/space_check.h"
#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/handles_win.h"
#include "base/message_box_win.h"
#include "controls/std_controls_win.h"
#include "base/ui_font_win.h"
#include "base/window_win.h"
#include "base/folder_walk_win.h"
#include "base/system_handles_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

std::atomic<FreeSpaceQuery> g_free_space_query{nullptr};
std::atomic<CountHook> g_count_hook{nullptr};
HWND g_count_window = nullptr;

// No "insert a disk" box while this thread looks at a path on an empty removable drive.
class QuietErrors {
 public:
  QuietErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_); }
  ~QuietErrors() { SetThreadErrorMode(old_, nullptr); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  DWORD old_ = 0;
};

// What the counting thread works on. Shared by the thread and the caller: a cancelled count
// returns at once and leaves the thread to notice and end on its own.
struct CountJob {
  std::vector<std::wstring> items;
  std::vector<uint32_t> volume_of_item;
  std::vector<uint64_t> needed;  // per volume; read once `done` is set
  std::atomic<uint64_t> files{0};
  std::atomic<uint64_t> bytes{0};
  std::atomic<bool> cancel{false};
  UniqueKernelHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

uint64_t SizeOf(const WIN32_FIND_DATAW& found) {
  return static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
}

// The bytes of the files in a folder's tree. Linked folders (junctions, symbolic links) inside
// it are not followed: they may lead back up the tree.
uint64_t CountTree(CountJob& job, const std::wstring& root) {
  uint64_t total = 0;
  uint64_t files = 0, bytes = 0;  // of the folder being listed
  const auto cancelled = [&job] { return job.cancel.load(std::memory_order_relaxed); };
  FolderVisitor visitor;
  visitor.enter = [&](const std::wstring&) {
    if (cancelled()) return false;
    if (const CountHook hook = g_count_hook.load()) hook();
    files = bytes = 0;
    return true;
  };
  visitor.visit = [&](const std::wstring&, const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ++files;
      bytes = AddSaturating(bytes, SizeOf(found));
    }
    // A folder of a great many files: the cancel is noticed within it.
    return (files & 1023) != 1023 || !cancelled();
  };
  visitor.leave = [&](const std::wstring&) {
    job.files.fetch_add(files, std::memory_order_relaxed);
    job.bytes.fetch_add(bytes, std::memory_order_relaxed);
    total = AddSaturating(total, bytes);
  };
  WalkFolderTree(root, visitor);
  return total;
}

// The bytes of one dropped item: a file's size, a folder's tree; 0 for a name that is gone (the
// shell then says so itself).
uint64_t CountItem(CountJob& job, const std::wstring& item) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongPath(item).c_str(), GetFileExInfoStandard, &data)) return 0;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    std::wstring root = item;
    while (root.size() > 3 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
    if (root.size() == 3 && root.back() == L'\\') root.pop_back();  // "C:\" -> "C:"
    return CountTree(job, root);
  }
  const uint64_t size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  job.files.fetch_add(1, std::memory_order_relaxed);
  job.bytes.fetch_add(size, std::memory_order_relaxed);
  return size;
}

void CountAll(CountJob& job) {
  const QuietErrors quiet;
  for (size_t i = 0; i < job.items.size() && !job.cancel.load(std::memory_order_relaxed); ++i) {
    uint64_t& needed = job.needed[job.volume_of_item[i]];
    needed = AddSaturating(needed, CountItem(job, job.items[i]));
  }
  SetEvent(job.done.get());
}

DWORD WINAPI CountThread(void* param) {
  const std::unique_ptr<std::shared_ptr<CountJob>> job(
      static_cast<std::shared_ptr<CountJob>*>(param));
  CountAll(**job);
  return 0;
}

// The counting window: what it is doing, how far it has come, a moving bar and "取消"; Esc and
// closing it cancel too. Laid out in pixels of a 96 DPI screen.
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 112;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr UINT_PTR kRefreshTimer = 1;

class CountWindow : public Window {
 public:
  explicit CountWindow(const CountJob& job) : job_(job) {}
  ~CountWindow() override {
    if (hwnd() != nullptr) DestroyWindow(hwnd());
  }

  bool Open(HWND owner) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    scale_ = Scale(owner != nullptr ? WindowDpi(owner) : SystemDpi());
    if (!CreateWindowObject(L"VantroSpaceCount", WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 10, 10,
                            owner, nullptr, 0)) {
      return false;
    }
    SetWindowTextW(hwnd(), Widen(kCountWindowTitle).c_str());
    what_.Create(hwnd(), 0, "正在统计所需的磁盘空间……", SS_NOPREFIX);
    count_.Create(hwnd(), 0, CountProgressText(0, 0), SS_NOPREFIX);
    bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_MARQUEE, 0, 0, 10,
                           10, hwnd(), nullptr, ModuleInstance(), nullptr);
    SendMessageW(bar_, PBM_SETMARQUEE, TRUE, 30);
    cancel_.Create(hwnd(), IDCANCEL, "取消", BS_DEFPUSHBUTTON);
    Layout(scale_);
    Centre(owner);
    SetWindowTimer(hwnd(), kRefreshTimer, 100);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    cancel_.Focus();
    g_count_window = hwnd();
    return true;
  }

  bool cancelled() const { return cancelled_; }
  void Cancel() { cancelled_ = true; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_TIMER:
        if (wp == kRefreshTimer) {
          count_.SetText(CountProgressText(job_.files.load(), job_.bytes.load()));
          return 0;
        }
        break;
      case WM_CLOSE:
        Cancel();
        return 0;
      case WM_DPICHANGED:
        Layout(Scale(ApplyDpiChange(hwnd(), wp, lp)));
        return 0;
      case WM_DESTROY:
        KillWindowTimer(hwnd(), kRefreshTimer);
        if (g_count_window == hwnd()) g_count_window = nullptr;
        break;
    }
    return Window::HandleMessage(msg, wp, lp);
  }

  bool OnCommand(int id, int /*code*/, HWND /*control*/) override {
    if (id != IDCANCEL) return false;
    Cancel();
    return true;
  }

  void OnPaint(HDC buffer, const RECT& client, const RECT& /*dirty*/) override {
    FillRect(buffer, &client, GetSysColorBrush(COLOR_BTNFACE));
  }

  bool UsesDialogKeys() const override { return true; }

 private:
  void Layout(const Scale& scale) {
    scale_ = scale;
    RECT frame{0, 0, scale_.Px(kClientWidth), scale_.Px(kClientHeight)};
    AdjustWindowRectEx(&frame, GetWindowLongW(hwnd(), GWL_STYLE), FALSE,
                       GetWindowLongW(hwnd(), GWL_EXSTYLE));
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    font_ = CreateScaledFont(scale_, ChineseUiFontFace(), 9);
    const int width = kClientWidth - 2 * kMargin;
    what_.Place(scale_.PxRect(kMargin, 12, width, 18));
    count_.Place(scale_.PxRect(kMargin, 32, width, 18));
    const ScaledRect bar = scale_.PxRect(kMargin, 56, width, 14);
    SetWindowPos(bar_, nullptr, bar.left, bar.top, bar.width(), bar.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    cancel_.Place(scale_.PxRect(kClientWidth - kMargin - kButtonWidth,
                                kClientHeight - kMargin - kButtonHeight, kButtonWidth,
                                kButtonHeight));
    for (const StdControl* control :
         {static_cast<const StdControl*>(&what_), static_cast<const StdControl*>(&count_),
          static_cast<const StdControl*>(&cancel_)}) {
      control->SetFont(font_.get());
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
  }

  // In the middle of the work area of the owner's monitor.
  void Centre(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT r{};
    GetWindowRect(hwnd(), &r);
    const RECT& work = monitor.rcWork;
    SetWindowPos(hwnd(), nullptr, work.left + (work.right - work.left - (r.right - r.left)) / 2,
                 work.top + (work.bottom - work.top - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  const CountJob& job_;
  Scale scale_;
  UniqueFont font_;
  Static what_;
  Static count_;
  HWND bar_ = nullptr;  // a child, destroyed with the window
  Button cancel_;
  bool cancelled_ = false;
};

// Shows the counting window until the count is done or cancelled; the owner takes no input
// meanwhile. False when the user cancelled.
bool WaitWithWindow(HWND owner, CountJob& job) {
  CountWindow window(job);
  if (!window.Open(owner)) {
    WaitForSingleObject(job.done.get(), INFINITE);
    return true;
  }
  const bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, FALSE);
  bool quit = false;
  WPARAM quit_code = 0;
  const HANDLE done = job.done.get();
  while (!window.cancelled() && !quit) {
    if (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    MSG msg;
    while (!window.cancelled() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quit_code = msg.wParam;
        break;
      }
      // Esc cancels wherever the keyboard is.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        window.Cancel();
        break;
      }
      if (Window::TranslateDialogKeys(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The owner is enabled before the window goes, so that it gets the activation back.
  if (owner_was_enabled) EnableWindow(owner, TRUE);
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
  return !window.cancelled() && !quit;
}

}  // namespace

std::string VolumeOfPath(const std::string& path) {
  if (path.empty()) return "";
  const QuietErrors quiet;
  std::wstring wide = Widen(path);
  std::wstring volume(wide.size() + MAX_PATH, L'\0');
  // A folder still to be made: its nearest folder that exists is on the same volume.
  for (;;) {
    if (GetVolumePathNameW(wide.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
      volume.resize(wcslen(volume.c_str()));
      return Narrow(volume);
    }
    while (!wide.empty() && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
    const size_t slash = wide.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash < 2) return "";
    wide.resize(slash + 1);
  }
}

std::optional<uint64_t> VolumeFreeBytes(const std::string& volume) {
  if (const FreeSpaceQuery query = g_free_space_query.load()) return query(volume);
  if (volume.empty()) return std::nullopt;
  const QuietErrors quiet;
  ULARGE_INTEGER available{}, total{}, total_free{};
  if (!GetDiskFreeSpaceExW(Widen(volume).c_str(), &available, &total, &total_free)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

FreeSpaceQuery SetFreeSpaceQuery(FreeSpaceQuery query) {
  return g_free_space_query.exchange(query);
}

CountHook SetCountHook(CountHook hook) {
  return g_count_hook.exchange(hook);
}

HWND CountWindowHandle() {
  return g_count_window;
}

SpaceAnswer CheckDropSpace(HWND owner, const DropPlan& plan, const std::vector<std::string>& names,
                           const std::vector<std::wstring>& wide_names, const NoRoomAnswer& go_on,
                           bool count_window) {
  const SpacePlan space = PlanSpace(plan, names, VolumeOfPath);
  if (!space.any()) return SpaceAnswer::kGoOn;

  auto job = std::make_shared<CountJob>();
  for (size_t i = 0; i < space.volume_of_name.size() && i < wide_names.size(); ++i) {
    if (space.volume_of_name[i] == SpacePlan::kNoRoom) continue;
    job->items.push_back(wide_names[i]);
    job->volume_of_item.push_back(space.volume_of_name[i]);
  }
  job->needed.assign(space.volumes.size(), 0);

  // The count goes on its own thread; a drop that is counted quickly shows nothing.
  auto* for_thread = new std::shared_ptr<CountJob>(job);
  const UniqueKernelHandle thread(
      job->done ? CreateThread(nullptr, 0, &CountThread, for_thread, 0, nullptr) : nullptr);
  if (!thread) {
    delete for_thread;
    CountAll(*job);
  } else if (!count_window) {
    WaitForSingleObject(job->done.get(), INFINITE);
  } else if (WaitForSingleObject(job->done.get(), kCountWindowDelayMs) == WAIT_TIMEOUT &&
             !WaitWithWindow(owner, *job)) {
    job->cancel.store(true);
    return SpaceAnswer::kCancelled;
  }

  const std::vector<Shortfall> shortfalls =
      FindShortfalls(space.volumes, job->needed, VolumeFreeBytes);
  if (shortfalls.empty()) return SpaceAnswer::kGoOn;
  return go_on(NoRoomQuestion(shortfalls)) ? SpaceAnswer::kGoOn : SpaceAnswer::kStop;
}

}  // namespace vantro
