// The soak run: one real drop window, started from a program folder of its own, driven in one run
// through 10,000 drops of small files (copy, move, recycle bin and auto sort, 2,500 each), 10,000
// hotkeys, 1,000 popup menus and 200 openings of the settings center with a click on each page
// button. The gate afterwards:
// - the GDI and USER objects the program holds and the timers it runs are exactly as at the start,
//   and every opening of the settings center leaves nothing behind: no object, window or timer,
//   and the drop window's own window procedure;
// - what the program holds from the C runtime's heap is flat (a few hundred bytes of slack);
// - the private bytes level off: over the second half of each phase their floor (the least figure
//   over the last few items) grows by a small bound at most, whatever the first half did (the
//   system's heaps settle at their own pace, and how far depends on the machine: its fonts, say).
// Two more runs show that the gate catches a leak: one kilobyte, or one GDI object, left behind
// at each opening of the settings center. The figures are printed as "soak: ..." lines.
//
// Without a window manager, Wine waits 2 s for one whenever the settings center closes, unless
// its X11 option Managed is N for this program; scripts/test.sh sets it in the test prefix.
// VANTRO_SOAK_DIVISOR=N runs an Nth of every count (a quick look while working on it).
#include <windows.h>
#include <commctrl.h>
#include <malloc.h>
#include <ole2.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/drop_window_win.h"
#include "app/menus.h"
#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/handles_win.h"
#include "base/system_handles_win.h"
#include "base/message_box_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/drop_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

constexpr int kDropsPerKind = 2500;
constexpr int kHotKeyPresses = 10000;
constexpr int kMenuPopUps = 1000;
constexpr int kSettingsOpenings = 200;
// Files that arrive in a watched folder, in batches that arrive at once.
constexpr int kArrivals = 10000;
constexpr int kArrivalsPerBatch = 1000;
// The program heap's slack: what a string that grew once, somewhere, may hold more.
constexpr size_t kHeapSlackBytes = 512;
// How much the private bytes may grow over the second half of a phase, and over how many items
// at most (the last twentieth of each half) the level is taken.
constexpr size_t kLevelOffBytes = 256 * 1024;
constexpr int kLevelWindow = 10;
// Wine's shell keeps a block of about 160 bytes for every file sent to the recycle bin, for the
// life of the process; the drops phase may grow by that much more for each file it recycles.
constexpr size_t kTrashRecordBytes = 256;
// How many faults of one kind are described before they are only counted.
constexpr int kFaultsDescribed = 5;

int Divisor() {
  const char* text = std::getenv("VANTRO_SOAK_DIVISOR");
  const int divisor = text != nullptr ? std::atoi(text) : 1;
  return std::max(1, divisor);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- What the process holds -----------------------------------------------------------------

BOOL CALLBACK CountWindow(HWND, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND top, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  EnumChildWindows(top, &CountWindow, counter);
  return TRUE;
}

// Every window of this thread, the system's controls inside ours included.
int ThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountWindowAndChildren,
                    reinterpret_cast<LPARAM>(&count));
  return count;
}

BOOL CALLBACK ListWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// The process's private bytes. Wine leaves PrivateUsage at 0 and reports the same figure as
// PagefileUsage (Windows gives both the same value): the process's anonymous memory.
size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    return 0;
  }
  return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

// The bytes of a heap's blocks in use.
size_t BusyBytes(HANDLE heap) {
  size_t total = 0;
  if (!HeapLock(heap)) return 0;
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry)) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
  }
  HeapUnlock(heap);
  return total;
}

// The bytes the program holds from the C runtime's heap (what new and malloc gave it): its own
// memory, apart from what the system's libraries keep for themselves.
size_t ProgramHeapBytes() {
  return BusyBytes(reinterpret_cast<HANDLE>(_get_heap_handle()));
}

// The bytes in use in every other heap of the process: what the system's libraries hold. When
// the private bytes grow while these stay flat, the growth is the heaps' free space scattered
// between blocks (fragmentation), not blocks kept.
size_t SystemHeapBytes() {
  const auto program = reinterpret_cast<HANDLE>(_get_heap_handle());
  std::vector<HANDLE> heaps(64);
  const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  size_t total = 0;
  for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
    if (heaps[i] != program) total += BusyBytes(heaps[i]);
  }
  return total;
}

// The private bytes figure follows what the process uses: 16 MB more while 16 MB are in use.
bool PrivateBytesFollowUse() {
  constexpr size_t kSize = 16 << 20;
  const size_t before = PrivateBytes();
  void* block = VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (block == nullptr) return false;
  std::fill_n(static_cast<char*>(block), kSize, 1);
  const size_t during = PrivateBytes();
  VirtualFree(block, 0, MEM_RELEASE);
  return during >= before + kSize - (1 << 20);
}

struct Figures {
  std::array<int, kGuiKindCount> kinds{};
  int windows = 0;  // every window of the thread
  int timers = 0;
  size_t private_bytes = 0;
  size_t program_heap = 0;
  size_t system_heaps = 0;

  int Kind(GuiKind kind) const { return kinds[static_cast<size_t>(kind)]; }
  int Gdi() const {
    int sum = 0;
    for (int i = 0; i < kGuiKindCount; ++i) {
      if (IsGdiKind(static_cast<GuiKind>(i))) sum += kinds[static_cast<size_t>(i)];
    }
    return sum;
  }
  // Windows as the system counts them (ours and the controls in them), icons, image lists and
  // hooks.
  int User() const {
    return windows + Kind(GuiKind::kIcon) + Kind(GuiKind::kImageList) + Kind(GuiKind::kHook);
  }
  bool SameObjects(const Figures& o) const {
    return kinds == o.kinds && windows == o.windows && timers == o.timers;
  }
};

Figures Measure() {
  Figures f;
  for (int i = 0; i < kGuiKindCount; ++i) {
    f.kinds[static_cast<size_t>(i)] = LiveGuiObjects(static_cast<GuiKind>(i));
  }
  f.windows = ThreadWindows();
  f.timers = LiveTimers();
  f.private_bytes = PrivateBytes();
  f.program_heap = ProgramHeapBytes();
  f.system_heaps = SystemHeapBytes();
  return f;
}

std::string Describe(const Figures& f) {
  std::string text;
  for (int i = 0; i < kGuiKindCount; ++i) {
    text += std::string(GuiKindName(static_cast<GuiKind>(i))) + " " +
            std::to_string(f.kinds[static_cast<size_t>(i)]) + ", ";
  }
  return text + "windows of the thread " + std::to_string(f.windows) + ", timers " +
         std::to_string(f.timers);
}

// Prints "soak: NAME start A end B (+x %)".
void PrintGrowth(const char* name, double start, double end, const char* unit = "") {
  const double growth = start > 0 ? (end - start) / start : 0.0;
  std::printf("soak: %s start %.10g%s end %.10g%s (%+.1f %%)\n", name, start, unit, end, unit,
              growth * 100);
}

// A leak made on purpose at each opening of the settings center, to show that the gate catches
// it: a kilobyte of the program's heap, or a GDI object kept for good.
enum class Leak { kNone, kKilobyte, kGdiObject };

// ---- Driving the program ----------------------------------------------------------------------

bool Exists(const fs::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Closes every dialog box of the thread (the system's message boxes, the shell's questions and
// error dialogs) and keeps its title: none may appear in the soak.
struct DialogCatcher {
  static inline HHOOK hook = nullptr;
  static inline std::vector<std::wstring> seen;
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    wchar_t class_name[16] = {};
    const auto box = reinterpret_cast<HWND>(wp);
    if (code == HCBT_ACTIVATE && GetClassNameW(box, class_name, 16) &&
        std::wstring(class_name) == L"#32770") {
      wchar_t title[256] = {};
      GetWindowTextW(box, title, 256);
      seen.push_back(title);
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    }
    return CallNextHookEx(hook, code, wp, lp);
  }
};

class Soak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As the program starts.
    EnableDpiAwareness();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
  }
  static void TearDownTestSuite() { OleUninitialize(); }

  void SetUp() override {
    divisor_ = Divisor();
    ASSERT_NO_FATAL_FAILURE(MakeProgramFolder());
    DialogCatcher::hook =
        SetWindowsHookExW(WH_CBT, &DialogCatcher::Hook, nullptr, GetCurrentThreadId());
    // The program's own message boxes (ShowMessage) are answered here and noted as faults.
    SetMessageResponder([this](HWND, std::string_view text, std::string_view title, UINT) {
      Fault(messages_, "message box \"" + std::string(title) + "\": " + std::string(text));
      return IDNO;
    });
    form_ = std::make_unique<DropWindow>(dir_.path());
    ASSERT_TRUE(form_->Start());
    Pump();  // the rest of start-up runs as the window's first message
    ASSERT_EQ(form_->hotkeys().folder_count(), static_cast<int>(folders_.size()));
    drop_proc_ = GetWindowLongPtrW(form_->hwnd(), GWLP_WNDPROC);
    for (HWND child : ChildrenOf(form_->hwnd())) {
      child_procs_.push_back({child, GetWindowLongPtrW(child, GWLP_WNDPROC)});
    }
  }

  void TearDown() override {
    SetMessageResponder(nullptr);
    if (form_) form_->ReleaseHotKeys();
    form_.reset();
    Pump();
    UnhookWindowsHookEx(DialogCatcher::hook);
  }

  // ---- The program folder ----

  void MakeProgramFolder() {
    // The Skin folder of the program folder the build lays out next to the tests.
    std::wstring exe(MAX_PATH, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), MAX_PATH));
    const fs::path skin = fs::path(exe).parent_path() / "Vantro" / "Skin";
    std::error_code ec;
    if (fs::exists(skin, ec)) {
      fs::copy(skin, dir_.path() / "Skin", fs::copy_options::recursive, ec);
    } else {
      std::printf("soak: no program folder beside the tests; built-in pictures only\n");
    }
    const fs::path ini = dir_.path() / kSettingsFileName;
    const char* const settings[][3] = {
        {"Setting", "AlwaysOnTop", "1"},    {"Setting", "WindowAlphaView", "1"},
        {"Setting", "FormTouming", "192"},  {"Setting", "FrmSettingTouMing", "250"},
        {"Setting", "ScrollSpeed", "30"},   {"Setting", "MenuTouming", "230"},
        {"User", "Picture", "anim.gif"},    {"User", "ViewFreeSpaceDrive", "default"},
        {"User", "Operation", "Copy"},      {"User", "FolderID", "1"},
        {"Skin", "SkinFile", "Vantro.pfm"}, {"Skin", "SkinPicture", "default"},
        {"HotKey", "Copy", "Ctrl+Alt,67"},  {"HotKey", "Move", "Ctrl+Alt,77"},
        {"HotKey", "Del", "Ctrl+Alt,68"},   {"HotKey", "AutoSort", "Ctrl+Alt,65"},
        {"Watch", "Enabled", "1"},
    };
    for (const auto& s : settings) ASSERT_TRUE(WriteIniValue(s[0], s[1], s[2], ini));
    const char* const folders[] = {"文档", "音乐库", "图片", "备份"};
    for (int k = 0; k < 4; ++k) {
      const fs::path path = dir_ / folders[k];
      fs::create_directories(path);
      folders_.push_back({folders[k], path});
      ASSERT_TRUE(FolderSetFile(dir_.path())
                      .Append({folders[k], Narrow(path.wstring()) + "\\",
                               "Ctrl+Alt," + std::to_string('1' + k)}));
    }
    // Auto sort: record 1 is the default folder.
    const std::string base = Narrow(dir_.path().wstring());
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\其他"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\文本"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\音乐"}));
    src_ = dir_ / "src";
    fs::create_directories(src_);
    // The watched folder; its .mp3 files go to the rule folder 音乐.
    watched_ = dir_.path() / L"下载";
    fs::create_directories(watched_);
    ASSERT_TRUE(WriteIniValue("Watch", "Folder1", Narrow(watched_.wstring()), ini));
  }

  // ---- Messages ----

  // Handles every message waiting, as the program's loop does.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        Fault(faults_, "the drop window ended (WM_QUIT)");
        continue;
      }
      if (Window::TranslateDialogKeys(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  // Pumps until `done` holds, for `most_ms` at most.
  bool PumpUntil(const std::function<bool()>& done, DWORD most_ms = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
      Pump();
      if (done()) return true;
      if (GetTickCount() - start > most_ms) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }

  // Everything drawn that is waiting to be: the caches the painting keeps are made.
  void Settle() {
    Pump();
    RedrawWindow(form_->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
  }

  static std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, &ListWindow, reinterpret_cast<LPARAM>(&children));
    return children;
  }

  // Counts one fault of a kind; the first few are described in the run's verdict.
  void Fault(int& count, const std::string& what) {
    if (++count <= kFaultsDescribed) verdict_.push_back(what);
  }

  // ---- Drops ----

  enum class DropKind { kCopy, kMove, kRecycle, kAutoSort };

  // One drop of one new small file onto the drop window, as the shell posts it, and a look at
  // where the file went (which is then cleared away).
  void DropOne(DropKind kind, int n) {
    static constexpr const wchar_t* kExtensions[] = {L".txt", L".mp3", L".jpg"};
    const std::wstring ext = kind == DropKind::kAutoSort ? kExtensions[n % 3] : L".txt";
    const std::wstring name = stamp_ + std::to_wstring(n) + ext;
    const fs::path file = src_ / name;
    testing::WriteBytes(file, "soak " + std::to_string(n));
    fs::path arrived;
    switch (kind) {
      case DropKind::kCopy:
      case DropKind::kMove: {
        const int k = n % static_cast<int>(folders_.size());
        form_->state().SelectFolder(k + 1);
        form_->state().SetOperation(kind == DropKind::kCopy ? Operation::kCopy : Operation::kMove);
        arrived = folders_[static_cast<size_t>(k)].second / name;
        break;
      }
      case DropKind::kRecycle:
        form_->state().SelectFolder(1);
        form_->state().SetOperation(Operation::kDelete);
        break;
      case DropKind::kAutoSort:
        form_->state().SelectAutoSort();
        form_->state().SetOperation(Operation::kMove);
        arrived = dir_.path() /
                  (ext == L".txt"   ? L"文本"
                   : ext == L".mp3" ? L"音乐"
                                    : L"其他") /
                  name;
        break;
    }
    PostMessageW(form_->hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing::MakeDrop({file})),
                 0);
    Pump();

    const bool kept = Exists(file);
    bool ok = false;
    if (kind == DropKind::kRecycle) {
      if (!trash_)
        trash_ = testing::TrashFolder();  // made by the first file sent to the recycle bin
      ok = !kept && trash_ && testing::TakeFromTrash(*trash_, name);
    } else {
      ok = Exists(arrived) && kept == (kind == DropKind::kCopy);
      DeleteFileW(arrived.c_str());
    }
    if (kept) DeleteFileW(file.c_str());
    if (!ok) {
      Fault(drop_faults_, "drop " + std::to_string(n) + " of " + Narrow(name) + " went wrong");
    }
  }

  void Drops(int per_kind, int first) {
    for (int i = 0; i < per_kind; ++i) {
      for (DropKind kind :
           {DropKind::kCopy, DropKind::kMove, DropKind::kRecycle, DropKind::kAutoSort}) {
        DropOne(kind, first + i * 4 + static_cast<int>(kind));
      }
    }
  }

  // ---- Hotkeys ----

  // One hotkey pressed: WM_HOTKEY posted to the window as the system posts it (identifier,
  // modifiers and key), and what the window shows afterwards.
  void PressHotKey(int n) {
    // 1-3 the operations, 4 auto sort, 5.. the folders.
    const int slot = 1 + n % (4 + form_->hotkeys().folder_count());
    const int id = slot <= 4 ? slot : FolderHotKeyId(slot - 4);
    static constexpr UINT kKeys[] = {'C', 'M', 'D', 'A'};
    const UINT key = slot <= 4 ? kKeys[slot - 1] : static_cast<UINT>('1' + slot - 5);
    PostMessageW(form_->hwnd(), WM_HOTKEY, static_cast<WPARAM>(id),
                 MAKELPARAM(MOD_CONTROL | MOD_ALT, key));
    Pump();
    bool ok = true;
    if (slot <= 3) {
      static constexpr Operation kOps[] = {Operation::kCopy, Operation::kMove, Operation::kDelete};
      ok = form_->state().operation() == kOps[slot - 1];
    } else if (slot == 4) {
      ok = form_->state().current_folder_id() == 0 && form_->state().caption() == "自动分类";
    } else {
      ok = form_->state().current_folder_id() == slot - 4 &&
           form_->state().caption() == folders_[static_cast<size_t>(slot - 5)].first;
    }
    if (!ok) Fault(hotkey_faults_, "hotkey " + std::to_string(id) + " had no effect");
  }

  // ---- Menus ----

  void Click(HWND hwnd, POINT at) {
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Opens a menu the way a user does (a click on the operation label or on the picture); once it
  // is open, `close` posts what ends it. Returns whether it opened and closed again.
  bool PopUpMenu(PopupMenu& menu, const std::function<void(HWND)>& close) {
    const int opened_before = menus_opened_;
    menu.on_open = [this, &menu, close] {
      ++menus_opened_;
      close(menu.hwnd());
    };
    if (&menu == &form_->operation_menu()) {
      Click(form_->hwnd(), Centre(form_->OperationLabelRect()));
    } else {
      RECT client{};
      GetClientRect(form_->picture_window(), &client);
      Click(form_->picture_window(), Centre(client));
    }
    const bool closed = PumpUntil([&] { return menus_opened_ > opened_before && !menu.is_open(); });
    menu.on_open = nullptr;
    return closed && menu.hwnd() == nullptr;
  }

  static void PostKey(HWND hwnd, UINT key) {
    const UINT message = key == VK_MENU || key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    PostMessageW(hwnd, message, key, 1);
  }

  // Menu n: the operation and the main menu by turns, each closed in one of the ways a user
  // closes a menu; every fourth operation menu chooses copy, move or delete with the keyboard.
  void MenuOnce(int n) {
    const bool operation = n % 2 == 0;
    PopupMenu& menu = operation ? form_->operation_menu() : form_->main_menu();
    const int way = (n / 2) % 4;
    std::optional<Operation> chosen;
    std::function<void(HWND)> close;
    switch (way) {
      case 0:
        close = [](HWND menu) { PostKey(menu, VK_ESCAPE); };
        break;
      case 1:  // a press outside the menu
        close = [](HWND menu) {
          PostMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
        };
        break;
      case 2:
        close = [](HWND menu) { PostKey(menu, VK_MENU); };
        break;
      default:
        if (operation) {
          // Down once picks the first item (copy), twice move, three times delete.
          const int item = 1 + (n / 8) % 3;
          static constexpr Operation kOps[] = {Operation::kCopy, Operation::kMove,
                                               Operation::kDelete};
          chosen = kOps[item - 1];
          form_->state().SetOperation(item == 1 ? Operation::kMove : Operation::kCopy);
          close = [item](HWND menu) {
            for (int i = 0; i < item; ++i) PostKey(menu, VK_DOWN);
            PostKey(menu, VK_RETURN);
          };
        } else {
          // The system cancels it (another window takes the mouse, say).
          close = [](HWND menu) { PostMessageW(menu, WM_CANCELMODE, 0, 0); };
        }
        break;
    }
    const bool ok = PopUpMenu(menu, close) && (!chosen || form_->state().operation() == *chosen);
    if (!ok) {
      Fault(menu_faults_, std::string(operation ? "operation" : "main") + " menu " +
                              std::to_string(n) + " did not open and close as asked");
    }
  }

  // ---- The settings center ----

  // Opens the settings center through the main menu: its item chosen with the keyboard.
  bool OpenSettingsFromMenu() {
    int item = 0;
    for (int i = 1; i <= MenuItemCount(MainMenuEntries()); ++i) {
      if (MainMenuCommandAt(i) == Command::kSettings) item = i;
    }
    const bool closed = PopUpMenu(form_->main_menu(), [item](HWND menu) {
      for (int i = 0; i < item; ++i) PostKey(menu, VK_DOWN);
      PostKey(menu, VK_RETURN);
    });
    Pump();
    return closed && form_->settings() != nullptr && form_->settings()->hwnd() != nullptr;
  }

  // Opening n: open, a click on every page button, closed by the exit button, Esc or Alt+F4 by
  // turns; then everything must be as before the opening.
  void SettingsOnce(int n) {
    Settle();
    const Figures before = Measure();
    const int drop_timers = LiveTimers(form_->hwnd());
    if (!OpenSettingsFromMenu()) {
      Fault(settings_faults_,
            "opening " + std::to_string(n) + ": the settings center did not open");
      return;
    }
    switch (leak_) {
      case Leak::kKilobyte:
        leaked_ = new char[1024];
        std::memset(leaked_, 1, 1024);
        break;
      case Leak::kGdiObject:
        kept_brushes_.emplace_back(CreateSolidBrush(RGB(n & 0xFF, 1, 2)));
        break;
      case Leak::kNone:
        break;
    }
    SettingsWindow& settings = *form_->settings();
    std::vector<HWND> made = ChildrenOf(settings.hwnd());
    made.push_back(settings.hwnd());
    for (SettingsWindow::Page page :
         {SettingsWindow::kFolders, SettingsWindow::kAutoSort, SettingsWindow::kPicture,
          SettingsWindow::kWatch, SettingsWindow::kGeneral}) {
      SendMessageW(settings.page_button(page), BM_CLICK, 0, 0);
      Pump();
      if (settings.page() != page) {
        Fault(settings_faults_, "opening " + std::to_string(n) + ": a page button did nothing");
      }
    }
    switch (n % 3) {
      case 0:
        SendMessageW(settings.exit_button(), BM_CLICK, 0, 0);
        break;
      case 1: {
        HWND focus = GetFocus();
        PostKey(focus != nullptr && GetAncestor(focus, GA_ROOT) == settings.hwnd()
                    ? focus
                    : settings.hwnd(),
                VK_ESCAPE);
        break;
      }
      default:
        PostMessageW(settings.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    if (!PumpUntil([this] { return form_->settings() == nullptr; })) {
      Fault(settings_faults_,
            "opening " + std::to_string(n) + ": the settings center did not close");
      return;
    }
    Settle();
    const Figures after = Measure();
    std::string left;
    if (!after.SameObjects(before)) {
      left += "objects before: " + Describe(before) + "; after: " + Describe(after) + ". ";
    }
    if (LiveTimers(form_->hwnd()) != drop_timers) left += "a timer of the drop window changed. ";
    const int alive = static_cast<int>(
        std::count_if(made.begin(), made.end(), [](HWND h) { return IsWindow(h); }));
    if (alive != 0) left += std::to_string(alive) + " of its windows still exist. ";
    if (GetWindowLongPtrW(form_->hwnd(), GWLP_WNDPROC) != drop_proc_) {
      left += "the drop window's window procedure was replaced. ";
    }
    for (const auto& [child, proc] : child_procs_) {
      if (GetWindowLongPtrW(child, GWLP_WNDPROC) != proc) {
        left += "a window procedure of a control of the drop window was replaced. ";
      }
    }
    if (!IsWindowEnabled(form_->hwnd())) left += "the drop window stays disabled. ";
    if (!left.empty()) {
      Fault(settings_faults_, "opening " + std::to_string(n) + " left something behind: " + left);
    }
  }

  // Batch n: `count` small files written into the watched folder at once; all of them must
  // reach the rule folder, as one batch. They are then removed from there, so that the rule
  // folder stays small.
  void ArrivalsOnce(int n, int count = kArrivalsPerBatch) {
    const fs::path music = dir_.path() / L"音乐";
    std::vector<std::wstring> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      names.push_back(stamp_ + std::to_wstring(n) + L"-" + std::to_wstring(i) + L".mp3");
      const HANDLE made = CreateFileW((watched_ / names.back()).wstring().c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      const UniqueKernelHandle file(made == INVALID_HANDLE_VALUE ? nullptr : made);
      DWORD written = 0;
      if (!file || !WriteFile(file.get(), "arrived", 7, &written, nullptr)) {
        Fault(arrival_faults_, "batch " + std::to_string(n) + ": a file could not be written");
        return;
      }
    }
    // Looked at from the first file not seen in its rule folder yet: a file once there stays.
    size_t seen = 0;
    const auto arrived = [&] {
      while (seen < names.size() && fs::exists(music / names[seen])) ++seen;
      return seen == names.size();
    };
    if (!PumpUntil(arrived, 120000)) {
      Fault(arrival_faults_, "batch " + std::to_string(n) + ": not every file was sorted");
    }
    for (const std::wstring& name : names) DeleteFileW((music / name).wstring().c_str());
  }

  // ---- The run ----

  struct Counts {
    int drops = 0;  // of the four kinds by turns
    int hotkeys = 0;
    int menus = 0;
    int openings = 0;
    int arrivals = 0;  // files arriving in the watched folder
  };

  // One phase: `one(i)` done `count` times, its figures taken at its half and at its end; the
  // private bytes must level off over the second half, where each item may add `kept_per_item`
  // bytes that the system is known to keep.
  //
  // The private bytes of a run that keeps nothing still go up and down from one item to the next:
  // Wine's and the C library's heaps keep a large free block for one item and give it back at the
  // next (seen here: +720 KB at every second opening of the settings center, for a hundred
  // openings, after four hundred without). So the level at the half and at the end is the least
  // figure over the last few items before it: a leak raises that floor, a block kept by turns
  // does not.
  void Phase(const char* name, int count, const std::function<void(int)>& one,
             size_t kept_per_item = 0, bool private_bytes_gate = true) {
    if (count == 0) return;
    const int window = std::clamp(count / 20, 1, kLevelWindow);
    const auto run = [&](int from, int to) {
      size_t least = SIZE_MAX;
      for (int i = from; i < to; ++i) {
        one(i);
        if (i >= to - window) {
          Settle();
          least = std::min(least, PrivateBytes());
        }
      }
      return least != SIZE_MAX ? least : PrivateBytes();  // no item in this half
    };
    const auto started = std::chrono::steady_clock::now();
    const size_t half_level = run(0, count / 2);
    const Figures half = Measure();
    const size_t end_level = run(count / 2, count);
    const double seconds = SecondsSince(started);
    Settle();
    const Figures end = Measure();
    std::printf(
        "soak: %-16s %6d in %6.1f s (%5.2f ms each); gdi %d user %d timers %d; at half and end: "
        "private %zu, %zu KB (least over %d items before: %zu, %zu KB), program heap %zu, %zu "
        "bytes, system heaps %zu, %zu KB\n",
        name, count, seconds, seconds * 1000 / count, end.Gdi(), end.User(), end.timers,
        half.private_bytes / 1024, end.private_bytes / 1024, window, half_level / 1024,
        end_level / 1024, half.program_heap, end.program_heap, half.system_heaps / 1024,
        end.system_heaps / 1024);
    std::fflush(stdout);
    const size_t bound = kLevelOffBytes + kept_per_item * static_cast<size_t>(count - count / 2);
    // A phase of one item (a short run) has no first half to level off after.
    if (private_bytes_gate && count >= 2 && end_level > half_level + bound) {
      verdict_.push_back(std::string(name) + ": the private bytes do not level off: " +
                         std::to_string((end_level - half_level) / 1024) +
                         " KB more over the second half (at most " + std::to_string(bound / 1024) +
                         " KB)");
    }
  }

  // The warm-up, the phases and the gate. Returns what the gate found: nothing when the program
  // held no more at the end than at the start.
  std::vector<std::string> Run(const Counts& counts) {
    verdict_.clear();
    faults_ = messages_ = drop_faults_ = hotkey_faults_ = menu_faults_ = settings_faults_ =
        arrival_faults_ = 0;
    DialogCatcher::seen.clear();
    const auto run_start = std::chrono::steady_clock::now();
    // Warm-up: everything once, so that what is made once for the life of the program (window
    // classes, fonts looked up, the picture library, the shell's own state) is made before the
    // start figures.
    Drops(1, 0);
    if (!trash_) return {"no trash folder under WINEHOMEDIR"};
    Drops(8, 100);
    for (int i = 0; i < 40; ++i) PressHotKey(i);
    for (int i = 0; i < 16; ++i) MenuOnce(i);
    // Wine's own libraries settle their memory over the first few dozen openings, and the heaps
    // settle once drops and openings have followed each other.
    for (int i = 0; i < 20; ++i) SettingsOnce(i);
    Drops(50, 200);
    for (int i = 20; i < 25; ++i) SettingsOnce(i);
    if (counts.arrivals > 0) {
      ArrivalsOnce(-1);
      PumpUntil([this] { return !form_->watch_notice().visible(); });
    }
    Settle();
    const Figures start = Measure();

    std::printf("soak: start: %s\n", Describe(start).c_str());

    // Every fourth drop goes to the recycle bin.
    Phase(
        "drops", counts.drops, [this](int i) { DropOne(static_cast<DropKind>(i % 4), 1000 + i); },
        kTrashRecordBytes / 4);
    Phase("hotkeys", counts.hotkeys, [this](int i) { PressHotKey(i); });
    Phase("menus", counts.menus, [this](int i) { MenuOnce(i); });
    Phase("settings center", counts.openings, [this](int i) { SettingsOnce(i); });
    // A batch makes and frees large blocks at once (a drop of 1,000 names, its undo record), and
    // how much free space Wine's heaps keep committed between them varies from run to run
    // (+0 to +320 KB over the second half, the program heap flat to the byte): for the arrivals
    // the gate is the objects, the handles and the program heap; the private bytes are printed.
    Phase(
        "arrivals", counts.arrivals / kArrivalsPerBatch, [this](int i) { ArrivalsOnce(i); }, 0,
        /*private_bytes_gate=*/false);
    // The last batch's notice goes again after its time (its timer with it).
    if (counts.arrivals > 0 && !PumpUntil([this] { return !form_->watch_notice().visible(); })) {
      Fault(arrival_faults_, "the notice of the last batch stayed");
    }

    Settle();
    const Figures end = Measure();
    std::printf("soak: end:   %s\n", Describe(end).c_str());
    PrintGrowth("gdi", start.Gdi(), end.Gdi());
    PrintGrowth("user", start.User(), end.User());
    PrintGrowth("private bytes", static_cast<double>(start.private_bytes / 1024),
                static_cast<double>(end.private_bytes / 1024), " KB");
    PrintGrowth("program heap", static_cast<double>(start.program_heap),
                static_cast<double>(end.program_heap), " bytes");
    PrintGrowth("system heaps", static_cast<double>(start.system_heaps / 1024),
                static_cast<double>(end.system_heaps / 1024), " KB");
    if (!end.SameObjects(start)) {
      verdict_.push_back("objects at the start: " + Describe(start) +
                         "; at the end: " + Describe(end));
    }
    if (end.program_heap > start.program_heap + kHeapSlackBytes) {
      verdict_.push_back("the program heap grew by " +
                         std::to_string(end.program_heap - start.program_heap) +
                         " bytes (at most " + std::to_string(kHeapSlackBytes) + ")");
    }
    std::printf(
        "soak: faults: drops %d, hotkeys %d, menus %d, settings center %d, arrivals %d, message "
        "boxes %d, dialogs %zu\n",
        drop_faults_, hotkey_faults_, menu_faults_, settings_faults_, arrival_faults_, messages_,
        DialogCatcher::seen.size());
    std::printf("soak: whole run %.1f s\n", SecondsSince(run_start));
    for (const std::wstring& title : DialogCatcher::seen) {
      verdict_.push_back("a dialog box appeared: " + Narrow(title));
    }
    const int counted = faults_ + messages_ + drop_faults_ + hotkey_faults_ + menu_faults_ +
                        settings_faults_ + arrival_faults_;
    if (counted > kFaultsDescribed) {
      verdict_.push_back(std::to_string(counted) + " faults in all");
    }
    return verdict_;
  }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  int divisor_ = 1;
  testing::TempFolder dir_;
  fs::path src_;
  std::vector<std::pair<std::string, fs::path>> folders_;  // name and path of records 1..4
  std::wstring stamp_ = L"soak-" + std::to_wstring(GetTickCount()) + L"-";
  std::optional<fs::path> trash_;
  std::unique_ptr<DropWindow> form_;
  LONG_PTR drop_proc_ = 0;
  std::vector<std::pair<HWND, LONG_PTR>> child_procs_;
  int menus_opened_ = 0;
  // Faults found: the window ending, message boxes of the program, drops, hotkeys, menus and
  // openings of the settings center that did not do what they should.
  int faults_ = 0, messages_ = 0, drop_faults_ = 0, hotkey_faults_ = 0, menu_faults_ = 0,
      settings_faults_ = 0, arrival_faults_ = 0;
  fs::path watched_;
  std::vector<std::string> verdict_;
  Leak leak_ = Leak::kNone;
  char* leaked_ = nullptr;  // the last leaked block only: the ones before it are lost
  std::vector<UniqueBrush> kept_brushes_;
};

TEST_F(Soak, TheProgramHoldsNoMoreAfterALongRun) {
  ASSERT_TRUE(GuiCountsKept());
  ASSERT_TRUE(PrivateBytesFollowUse()) << "the private bytes figure does not follow memory use";
  const std::vector<std::string> verdict = Run({.drops = kDropsPerKind * 4 / divisor_,
                                                .hotkeys = kHotKeyPresses / divisor_,
                                                .menus = kMenuPopUps / divisor_,
                                                .openings = kSettingsOpenings / divisor_,
                                                .arrivals = kArrivals / divisor_});
  EXPECT_TRUE(verdict.empty()) << Lines(verdict);
}

// The gate against leaks made on purpose at each of 24 openings of the settings center: each is
// caught, by the check named.
TEST_F(Soak, TheGateCatchesALeakAtEachOpening) {
  struct Case {
    Leak leak;
    const char* caught_by;
  };
  const Case cases[] = {{Leak::kKilobyte, "the program heap grew"},
                        {Leak::kGdiObject, "objects at the start"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caught_by);
    leak_ = c.leak;
    kept_brushes_.reserve(64);  // before the start figures: keeping a brush takes no heap
    const std::vector<std::string> verdict = Run({.openings = 24});
    std::printf("soak: the gate with a leak made on purpose:\n%s", Lines(verdict).c_str());
    EXPECT_TRUE(std::any_of(verdict.begin(), verdict.end(), [&](const std::string& line) {
      return line.find(c.caught_by) != std::string::npos;
    })) << Lines(verdict);
    leak_ = Leak::kNone;
    kept_brushes_.clear();
  }
}

}  // namespace
}  // namespace vantro
