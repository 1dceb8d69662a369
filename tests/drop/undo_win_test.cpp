// Undo of the last drop on a real drop window: real drops (WM_DROPFILES), the real shell, and
// the disk looked at afterwards. Each kind of drop is undone; what cannot be undone is left as it
// is and named in the one message, answered here through the message seam.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "app/menus.h"
#include "drop/undo_runner_win.h"
#include "base/message_box_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "hotkeys/hotkeys_win.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/drop_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// Builds the block WM_DROPFILES carries: a DROPFILES header, then each path as wide characters
// followed by a zero, then one more zero that ends the list. chars starts at 1 for that last zero.
// For example, paths of 10 and 12 characters need 1 + 11 + 13 = 25 wide characters after the
// header. GHND hands back zeroed memory, so no terminator is written by hand.
HDROP MakeDrop(const std::vector<fs::path>& files) {
  size_t chars = 1;
  for (const fs::path& f : files) chars += f.wstring().size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  // The names begin right after the header, which is why pFiles is sizeof(DROPFILES). fWide tells
  // the receiver to read them as wchar_t.
  auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
  for (const fs::path& f : files) {
    const std::wstring name = f.wstring();
    std::copy(name.begin(), name.end(), out);
    // Stepping one past the name leaves the zero already in the block as this name's terminator.
    out += name.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// Binary and truncating, so the file holds exactly these bytes with no newline translation; the
// Read comparisons later depend on that.
void Write(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string Read(const fs::path& file) {
  return testing::ReadBytes(file);
}

// Answers the shell's own questions (replace a file?) with one button while it lives.
class ShellAnswers {
 public:
  // The hook is installed for the current thread only, so only dialogs made on this thread are
  // answered. button_ and asked_ are static because the hook callback gets no object, so a second
  // live ShellAnswers would overwrite the button and reset the count.
  explicit ShellAnswers(int button) {
    button_ = button;
    asked_ = 0;
    hook_ = SetWindowsHookExW(WH_CBT, &ShellAnswers::Hook, nullptr, GetCurrentThreadId());
  }
  // Copying is deleted so the one hook handle is unhooked exactly once.
  ~ShellAnswers() { UnhookWindowsHookEx(hook_); }
  ShellAnswers(const ShellAnswers&) = delete;
  ShellAnswers& operator=(const ShellAnswers&) = delete;
  int asked() const { return asked_; }

 private:
  // For HCBT_ACTIVATE, wp is the window being activated, and "#32770" is the standard dialog
  // class. Each activating dialog is counted and sent WM_COMMAND with the chosen button id. The
  // message is posted, so the dialog handles it from its own loop once it is running. Every event
  // is passed on to the next hook either way.
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    wchar_t name[16] = {};
    const HWND box = reinterpret_cast<HWND>(wp);
    if (code == HCBT_ACTIVATE && GetClassNameW(box, name, 16) && std::wstring(name) == L"#32770") {
      ++asked_;
      PostMessageW(box, WM_COMMAND, button_, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline int button_ = IDOK;
  static inline int asked_ = 0;
  HHOOK hook_ = nullptr;
};

// Whether the trash holds an item of this name, which is then taken out of it.
bool TakeFromTrash(const std::wstring& name) {
  // False also when no trash folder is found, so tests that must pass without a bin check
  // testing::TrashFolder() themselves.
  const auto trash = testing::TrashFolder();
  return trash && testing::TakeFromTrash(*trash, name);
}

class UndoTest : public ::testing::Test {
 protected:
  // Every message box raised by the code under test goes through this lambda, and the earlier
  // responder is kept so TearDown can put it back. Only boxes whose type bits are MB_YESNO count
  // as questions; they are answered IDYES. All other boxes are recorded as "title|text" and
  // answered IDOK.
  void SetUp() override {
    previous_ = SetMessageResponder(
        [this](HWND, std::string_view text, std::string_view title, UINT flags) {
          // The question before an undo is answered yes; every other message is noted.
          if ((flags & MB_TYPEMASK) == MB_YESNO) {
            questions_.emplace_back(text);
            return IDYES;
          }
          messages_.push_back(std::string(title) + "|" + std::string(text));
          return IDOK;
        });
    // The window is started and its creation messages pumped before any test step sends it drops.
    ASSERT_TRUE(window_.Start());
    testing::PumpMessages();
    // Names of their own, so that the recycle bin of the prefix never holds two of one place.
    unique_ = L"u" + std::to_wstring(GetTickCount()) + L"-";
    src_ = dir_ / "src";
    fs::create_directories(src_);
  }
  void TearDown() override { SetMessageResponder(previous_); }

  // Writes a file under src_ with the unique prefix. Its default content is the bare name in UTF-8
  // without the prefix: Source(L"c.txt") makes "u<ticks>-c.txt" holding "c.txt". Later Read
  // comparisons expect exactly that content.
  fs::path Source(const std::wstring& name, std::string_view text = "") {
    const fs::path file = src_ / (unique_ + name);
    Write(file, text.empty() ? Narrow(name) : std::string(text));
    return file;
  }

  // SendMessageW returns only after the window has handled the drop, so the disk can be checked
  // right after Drop.
  void Drop(const std::vector<fs::path>& files) {
    SendMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files)), 0);
  }

  // Sets folder id, path and operation straight on the window state. The folder need not exist;
  // several tests pass one that the drop itself creates.
  void UseFolder(const fs::path& folder, Operation op) {
    window_.state().set_current_folder_id(1);
    window_.state().set_current_folder_path(Narrow(folder.wstring()));
    window_.state().SetOperation(op);
  }

  std::string Utf8(const fs::path& p) const { return Narrow(p.wstring()); }

  // dir_ is declared before window_ because members are built in declaration order and window_
  // takes dir_.path() as its program folder.
  testing::TempFolder dir_;
  DropWindow window_{dir_.path()};
  fs::path src_;
  std::wstring unique_;
  std::vector<std::string> messages_;
  MessageResponder previous_;
  std::vector<std::string> questions_;
};

// The expected count of 2 is one per dropped top-level item, the file and the folder, not one per
// file inside. other.txt, already in the target before the drop, shows that only the drop's own
// items are removed.
TEST_F(UndoTest, CopyThenUndoSendsOnlyTheNewCopiesToTheRecycleBin) {
  const fs::path file = Source(L"报告.txt");
  const fs::path folder = src_ / (unique_ + L"图片");
  fs::create_directories(folder);
  Write(folder / "inside.txt", "inside");
  const fs::path target = dir_ / "target";
  fs::create_directories(target);
  Write(target / "other.txt", "not the drop's");
  UseFolder(target, Operation::kCopy);
  EXPECT_FALSE(HasUndo(dir_.path()));
  Drop({file, folder});
  ASSERT_TRUE(fs::exists(target / file.filename()));
  ASSERT_TRUE(fs::exists(target / folder.filename() / "inside.txt"));
  EXPECT_TRUE(HasUndo(dir_.path()));

  EXPECT_EQ(UndoLastDrop(window_.hwnd(), dir_.path()), 2u);
  // The streamed front() is evaluated only when the expectation fails, that is, when messages_ is
  // non-empty.
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_FALSE(fs::exists(target / file.filename()));
  EXPECT_FALSE(fs::exists(target / folder.filename()));
  EXPECT_EQ(Read(target / "other.txt"), "not the drop's");
  EXPECT_EQ(Read(file), "报告.txt");
  EXPECT_EQ(Read(folder / "inside.txt"), "inside");
  // Once only: the record is gone.
  EXPECT_FALSE(fs::exists(dir_ / kUndoFileName));
  EXPECT_FALSE(HasUndo(dir_.path()));
  // In the recycle bin, not gone for good.
  if (testing::TrashFolder()) {
    EXPECT_TRUE(TakeFromTrash(file.filename().wstring()));
    EXPECT_TRUE(TakeFromTrash(folder.filename().wstring()));
  }
}

// A folder the drop made stays while it holds anything: here what the undo had to keep.
TEST_F(UndoTest, AFolderTheDropMadeStaysWhileItHoldsSomething) {
  const fs::path file = Source(L"c.txt");
  const fs::path target = dir_ / "made" / "inner";
  UseFolder(target, Operation::kCopy);
  Drop({file});
  ASSERT_TRUE(fs::exists(target / file.filename()));
  Write(target / "added later.txt", "the user's");
  // The undo count is not checked here; only what is left on disk is.
  UndoLastDrop(window_.hwnd(), dir_.path());
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(fs::exists(target / file.filename()));
  EXPECT_EQ(Read(target / "added later.txt"), "the user's");
  TakeFromTrash(file.filename().wstring());
}

// The target already holds a.txt with "old a", so the copy replaces it. The undo cannot bring "old
// a" back, so it leaves the new content and lists the file once with kExistedBefore. The fresh
// b.txt is removed as usual.
TEST_F(UndoTest, CopyOverAnOlderFileKeepsTheReplacedFileAndListsIt) {
  const fs::path older = Source(L"a.txt", "new a");
  const fs::path fresh = Source(L"b.txt");
  const fs::path target = dir_ / "target";
  fs::create_directories(target);
  Write(target / older.filename(), "old a");
  UseFolder(target, Operation::kCopy);
  {
    ShellAnswers yes(IDYES);  // the shell asks before it replaces: yes
    Drop({older, fresh});
    EXPECT_GE(yes.asked(), 1);
  }
  ASSERT_EQ(Read(target / older.filename()), "new a");
  ASSERT_TRUE(fs::exists(target / fresh.filename()));

  UndoLastDrop(window_.hwnd(), dir_.path());
  EXPECT_EQ(Read(target / older.filename()), "new a");
  EXPECT_FALSE(fs::exists(target / fresh.filename()));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(
      messages_[0],
      std::string(kUndoTitle) + "|" +
          UndoSkipMessage({{Utf8(target / older.filename()), UndoSkipReason::kExistedBefore}}));
  TakeFromTrash(fresh.filename().wstring());
}

// Each case runs the same move on the same names. Cases 1 and 2 change the disk after the drop,
// and each expects one message naming the moved path and the Chinese reason text.
TEST_F(UndoTest, MoveThenUndoPutsItBackUnlessChangedOrTaken) {
  struct Case {
    const char* what;
    int after_drop;  // 0 nothing, 1 the moved file is written to, 2 its old place is taken
    std::string message;
  } cases[] = {
      {"back", 0, ""},
      {"changed since", 1, "拖放后已被修改"},
      {"its place taken", 2, "原来的位置已有同名项目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    const fs::path file = Source(L"移动.txt");
    const fs::path target = dir_ / "moved";
    UseFolder(target, Operation::kMove);
    Drop({file});
    const fs::path moved = target / file.filename();
    ASSERT_TRUE(fs::exists(moved));
    ASSERT_FALSE(fs::exists(file));
    if (c.after_drop == 1) Write(moved, "written after the drop, longer than before");
    if (c.after_drop == 2) Write(file, "a new file in the old place");

    UndoLastDrop(window_.hwnd(), dir_.path());
    if (c.after_drop == 0) {
      EXPECT_TRUE(messages_.empty());
      EXPECT_EQ(Read(file), "移动.txt");
      EXPECT_FALSE(fs::exists(target));  // the drop made it; empty again, it goes
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_NE(messages_[0].find(Utf8(moved)), std::string::npos) << messages_[0];
      EXPECT_NE(messages_[0].find(c.message), std::string::npos) << messages_[0];
      EXPECT_TRUE(fs::exists(moved));  // left alone
      // The moved file and the source are removed at the end of each pass, so the next case starts
      // from the same empty places.
      fs::remove(moved);
    }
    // The record is used up even when items were skipped.
    EXPECT_FALSE(HasUndo(dir_.path()));
    fs::remove(file);
  }
}

// Three sort rules send .mp3 to 音乐, .txt to Text, and everything else through the "其他" entry to
// Other; the .jpg goes there. None of these folders exist before the drop.
TEST_F(UndoTest, AutoSortThenUndoPutsEveryFileBack) {
  const std::string base = Utf8(dir_.path());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\Other"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\音乐"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\Text"}));
  const std::vector<fs::path> files = {Source(L"song.mp3"), Source(L"note.txt"),
                                       Source(L"pic.jpg")};
  window_.state().SelectAutoSort();
  window_.state().SetOperation(Operation::kMove);
  Drop(files);
  for (const fs::path& f : files) ASSERT_FALSE(fs::exists(f)) << f;
  ASSERT_TRUE(fs::exists(dir_.path() / L"音乐" / files[0].filename()));

  UndoLastDrop(window_.hwnd(), dir_.path());
  EXPECT_TRUE(messages_.empty());
  for (const fs::path& f : files)
    EXPECT_EQ(Read(f), Narrow(f.filename().wstring()).substr(Narrow(unique_).size()));
  // The folders the drop made for them are gone again.
  EXPECT_FALSE(fs::exists(dir_.path() / L"音乐"));
  EXPECT_FALSE(fs::exists(dir_ / "Text"));
  // Lowercase "other" still finds "Other", because path lookups on Windows ignore case.
  EXPECT_FALSE(fs::exists(dir_ / "other"));
  EXPECT_TRUE(fs::exists(src_));
}

// kDelete sends both items to the recycle bin. The undo must restore the file and the folder with
// its contents in place, and afterwards the bin no longer holds the file.
TEST_F(UndoTest, RecycleThenUndoRestoresFromTheRecycleBin) {
  const fs::path file = Source(L"旧文件.txt");
  const fs::path folder = src_ / (unique_ + L"folder");
  fs::create_directories(folder);
  Write(folder / "inside.txt", "inside");
  UseFolder(dir_ / "unused", Operation::kDelete);
  Drop({file, folder});
  ASSERT_FALSE(fs::exists(file));
  ASSERT_FALSE(fs::exists(folder));

  UndoLastDrop(window_.hwnd(), dir_.path());
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_EQ(Read(file), "旧文件.txt");
  EXPECT_EQ(Read(folder / "inside.txt"), "inside");
  EXPECT_FALSE(TakeFromTrash(file.filename().wstring()));
}

// A new file takes the recycled file's old path before the undo. The undo keeps the new file,
// lists the path with the "place taken" reason, and leaves the recycled copy in the bin.
TEST_F(UndoTest, RecycledItemWhosePlaceIsTakenStaysInTheBinAndIsListed) {
  const fs::path file = Source(L"gone.txt");
  UseFolder(dir_ / "unused", Operation::kDelete);
  Drop({file});
  ASSERT_FALSE(fs::exists(file));
  Write(file, "a new one");
  UndoLastDrop(window_.hwnd(), dir_.path());
  EXPECT_EQ(Read(file), "a new one");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(Utf8(file)), std::string::npos);
  EXPECT_NE(messages_[0].find("原来的位置已有同名项目"), std::string::npos);
  // Passes either when the item is still in the bin or when no bin folder can be located.
  EXPECT_TRUE(TakeFromTrash(file.filename().wstring()) || !testing::TrashFolder());
}

// A second DropWindow on the same folder has only the stored record to go on. It is destroyed and
// its messages pumped before the block ends. Its boxes still reach this test's responder.
TEST_F(UndoTest, UndoAfterARestartReadsTheStoredRecord) {
  const fs::path file = Source(L"restart.txt");
  const fs::path target = dir_ / "target";
  UseFolder(target, Operation::kMove);
  Drop({file});
  ASSERT_TRUE(fs::exists(target / file.filename()));
  // A new drop window on the same program folder, as after a new start.
  {
    DropWindow again(dir_.path());
    ASSERT_TRUE(again.Start());
    testing::PumpMessages();
    again.Undo();
    DestroyWindow(again.hwnd());
    testing::PumpMessages();
  }
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Read(file), "restart.txt");
  EXPECT_FALSE(fs::exists(target / file.filename()));
}

// The good record is a copy entry whose target keep.txt really exists. Had any broken form been
// accepted, the undo would remove keep.txt, so its surviving content shows each form was rejected.
// The three forms are empty, garbage, and the good record with its last three bytes cut off. Each
// must give HasUndo false and exactly the "nothing to undo" message.
TEST_F(UndoTest, BrokenOrMissingRecordMeansNothingToUndo) {
  const fs::path target = dir_ / "target";
  fs::create_directories(target);
  Write(target / "keep.txt", "keep");
  const std::string good =
      FormatUndoRecord(UndoRecord{1,
                                  {{UndoKind::kCopy, Utf8(src_ / "keep.txt"),
                                    Utf8(target / "keep.txt"), false, false, std::nullopt}}});
  for (const std::string& bytes :
       {std::string(), std::string("garbage"), good.substr(0, good.size() - 3)}) {
    messages_.clear();
    testing::WriteBytes(dir_ / kUndoFileName, bytes);
    EXPECT_FALSE(HasUndo(dir_.path()));
    window_.Undo();
    EXPECT_EQ(messages_, (std::vector<std::string>{std::string(kUndoTitle) + "|" +
                                                   std::string(kNothingToUndoText)}));
    EXPECT_EQ(Read(target / "keep.txt"), "keep");
  }
  // With no record file at all, Undo still shows one message.
  fs::remove(dir_ / kUndoFileName);
  messages_.clear();
  window_.Undo();
  EXPECT_EQ(messages_.size(), 1u);
}

// Ctrl+Z on the drop window undoes; the main menu's last item is greyed while there is nothing
// to undo, and choosable after a drop.
TEST_F(UndoTest, CtrlZAndTheGreyedMenuItem) {
  // on_open runs when the menu opens: it reads the undo item's state, then posts Escape so the
  // menu closes and ShowMainMenu returns. The callback is reset afterwards because it captures the
  // local enabled by reference, which dies when the lambda returns.
  auto undo_item_enabled = [this] {
    bool enabled = false;
    window_.main_menu().on_open = [&] {
      enabled = window_.main_menu().item_enabled(kUndoMenuIndex);
      PostMessageW(window_.main_menu().hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    };
    window_.ShowMainMenu();
    window_.main_menu().on_open = nullptr;
    return enabled;
  };
  EXPECT_FALSE(undo_item_enabled());
  const fs::path file = Source(L"z.txt");
  const fs::path target = dir_ / "target";
  UseFolder(target, Operation::kMove);
  Drop({file});
  ASSERT_FALSE(fs::exists(file));
  EXPECT_TRUE(undo_item_enabled());

  // SetKeyboardState changes this thread's key state, which GetKeyState reports. Ctrl is marked
  // down only around the sent 'Z' and cleared afterwards so it does not carry into later steps.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(window_.hwnd(), WM_KEYDOWN, 'Z', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(Read(file), "z.txt");
  EXPECT_FALSE(undo_item_enabled());
}

// Whether another window could take the combination now, leaving it free again.
bool ComboIsFree(UINT mods, UINT vk) {
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const bool free = RegisterHotKey(probe, 1, mods, vk) != FALSE;
  if (free) UnregisterHotKey(probe, 1);
  DestroyWindow(probe);
  return free;
}

// The undo hotkey is off as shipped; set on the general page it is registered at once, a press
// undoes, a combination another program holds keeps the old one, and exit releases it.
TEST_F(UndoTest, UndoHotKeyOffUntilSet) {
  const auto ini = dir_ / kSettingsFileName;
  // An empty setting means no undo hotkey. UnregisterHotKey then failing for kUndoHotKeyId
  // confirms nothing was registered.
  EXPECT_EQ(ReadIniValue("HotKey", "Undo", ini), "");
  EXPECT_FALSE(UnregisterHotKey(window_.hwnd(), kUndoHotKeyId));  // nothing registered

  // "Ctrl+Alt,90" is modifiers, a comma, and the decimal key code; 90 is 'Z'.
  ASSERT_TRUE(WriteIniValue("HotKey", "Undo", "Ctrl+Alt,90", ini));
  // An empty result means every operation hotkey registered.
  EXPECT_TRUE(window_.RegisterOperationHotKeys().empty());
  EXPECT_FALSE(ComboIsFree(MOD_CONTROL | MOD_ALT, 'Z'));

  const fs::path file = Source(L"hotkey.txt");
  UseFolder(dir_ / "target", Operation::kMove);
  Drop({file});
  ASSERT_FALSE(fs::exists(file));
  PostMessageW(window_.hwnd(), WM_HOTKEY, kUndoHotKeyId, 0);
  testing::PumpMessages();
  EXPECT_EQ(Read(file), "hotkey.txt");
  EXPECT_TRUE(messages_.empty());

  HWND other =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  // Another window takes Ctrl+Alt+Y (89) first. Asking for it must report kUndoHotKeyId as failed,
  // write the old setting back, and keep Ctrl+Alt+Z held.
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL | MOD_ALT, 'Y'));
  ASSERT_TRUE(WriteIniValue("HotKey", "Undo", "Ctrl+Alt,89", ini));
  EXPECT_EQ(window_.RegisterOperationHotKeys(), std::vector<int>{kUndoHotKeyId});
  EXPECT_EQ(ReadIniValue("HotKey", "Undo", ini), "Ctrl+Alt,90");
  EXPECT_FALSE(ComboIsFree(MOD_CONTROL | MOD_ALT, 'Z'));
  UnregisterHotKey(other, 1);
  DestroyWindow(other);

  // After release, Ctrl+Alt+Z can be taken by another window again.
  window_.ReleaseHotKeys();
  EXPECT_TRUE(ComboIsFree(MOD_CONTROL | MOD_ALT, 'Z'));
}

}  // namespace
}  // namespace vantro
