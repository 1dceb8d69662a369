// A program folder with read-only or broken data files, driven through the real windows: the
// drop window starts, the settings pages show what they can and say so when a write fails, and
// no file changes behind the user's back. A record delete ended between its scratch file and
// the replace leaves the old file whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "drop/undo_runner_win.h"
#include "controls/item_list_win.h"
#include "base/message_box_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "settings/disk_seam_win.h"
#include "settings/auto_sort_page_win.h"
#include "settings/folder_page_win.h"
#include "settings/general_page_win.h"
#include "settings/general_rules.h"
#include "settings/page_rules.h"
#include "settings/picture_page_win.h"
#include "settings/settings_window_win.h"
#include "util/settings_center_test_util.h"
#include "util/win_test_util.h"
#include "util/picture_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

void Pump() {
  testing::PumpMessages();
}

std::string Said(const PageMessage& m) {
  return m.title + "|" + m.text;
}

constexpr char kSettings[] =
    "[Setting]\r\nLeft=1500\r\nTop=1500\r\nAlwaysOnTop=1\r\nWindowAlphaView=0\r\n"
    "FormTouming=192\r\nFrmSettingTouMing=250\r\nScrollSpeed=45\r\n"
    "[User]\r\nPicture=anim.gif\r\nViewFreeSpaceDrive=default\r\nOperation=Move\r\nFolderID=2\r\n"
    "[Skin]\r\nSkinFile=Vantro.pfm\r\nSkinPicture=default\r\n"
    "[HotKey]\r\nCopy=Ctrl+Alt,67\r\nMove=Ctrl+Alt,77\r\nDel=Ctrl+Alt,68\r\nAutoSort=Ctrl+Alt,"
    "65\r\n";

// A program folder as shipped with two folders and two rules; folder 2 is the target.
void Populate(const fs::path& folder) {
  WriteBytes(folder / kSettingsFileName, kSettings);
  ASSERT_TRUE(FolderSetFile(folder).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
  ASSERT_TRUE(FolderSetFile(folder).Append({"图片", "D:\\图片\\", "Ctrl+Alt,50"}));
  ASSERT_TRUE(ExtSortFile(folder).Append({"其他", "Default"}));
  ASSERT_TRUE(ExtSortFile(folder).Append({".mp3", "D:\\音乐"}));
  fs::create_directories(folder / "Skin" / "MainPicture");
  WriteBytes(folder / "Skin" / "MainPicture" / "tiny.bmp",
             testing::SolidBmp(RGB(0x40, 0x40, 0x40), 2, 2));
}

// Every file under `folder`, by its path, with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
  }
  return files;
}

// 5 MB and 7 bytes of records the program would write (more than a count holds), each naming
// its number, with a partial record at the end.
std::string BigRecordFile(bool folders) {
  const size_t size = folders ? kFolderRecordSize : kExtSortRecordSize;
  const size_t length = 5 * 1024 * 1024 + 7;
  std::string bytes;
  bytes.reserve(length);
  for (int i = 1; bytes.size() + size <= length; ++i) {
    const std::string n = std::to_string(i);
    bytes += folders ? FolderSetFile::Encode({"文件夹" + n, "D:\\文件夹" + n + "\\",
                                              i <= 2 ? "Ctrl+Alt," + std::to_string(48 + i) : ""})
                     : ExtSortFile::Encode({i == 1 ? "其他" : "." + n, "D:\\分类" + n});
  }
  bytes.append(length - bytes.size(), 'x');
  return bytes;
}

// The program started on a folder, every message answered Yes and noted as "title|text".
class Program {
 public:
  explicit Program(const fs::path& folder) {
    // The drives and folders the pages name count as there: what is tried here is the write.
    previous_seam_ =
        SetDiskSeam({[](char) { return true; }, [](const std::string&) { return true; }});
    previous_ =
        SetMessageResponder([this](HWND, std::string_view text, std::string_view title, UINT) {
          asked.push_back(std::string(title) + "|" + std::string(text));
          return IDYES;
        });
    form = std::make_unique<DropWindow>(folder);
    started = form->Start();
    Pump();
  }
  ~Program() {
    SetMessageResponder(previous_);
    SetDiskSeam(previous_seam_);
    if (form) form->ReleaseHotKeys();
    form.reset();
    Pump();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  template <typename Page>
  Page& Open(SettingsWindow::Page which) {
    if (form->settings() == nullptr) {
      form->OpenSettings();
      Pump();
    }
    SendMessageW(form->settings()->page_button(which), BM_CLICK, 0, 0);
    Pump();
    return *static_cast<Page*>(form->settings()->page_panel(which));
  }
  // The page's button with this caption, clicked.
  static void Click(const Window& page, const wchar_t* caption) {
    HWND button = FindWindowExW(page.hwnd(), nullptr, L"Button", caption);
    ASSERT_NE(button, nullptr) << Narrow(caption);
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
  }
  static void ClickItem(ItemList& list, int item) { testing::ClickListItem(list, item); }

  std::unique_ptr<DropWindow> form;
  bool started = false;
  std::vector<std::string> asked;

 private:
  MessageResponder previous_;
  DiskSeam previous_seam_;
};

// Each page's write, tried on a folder whose data files carry the read-only attribute: every
// one says that nothing was saved, and exit stores nothing, quietly.
TEST(BadMediaTest, ReadOnlyFilesRefuseEveryWriteWithAMessage) {
  testing::TempFolder dir;
  Populate(dir.path());
  const fs::path files[] = {dir / kSettingsFileName, dir / kFolderSetFileName,
                            dir / kExtSortFileName};
  for (const fs::path& f : files)
    ASSERT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY));
  const auto before = Snapshot(dir.path());
  {
    Program p(dir.path());
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.form->state().caption(), "图片");
    EXPECT_EQ(p.form->state().operation(), Operation::kMove);

    FolderPage& folders = p.Open<FolderPage>(SettingsWindow::kFolders);
    EXPECT_EQ(folders.list().item_count(), 3);
    folders.name_add().SetText("新的");
    folders.hotkey_add().SetText("Ctrl+Alt+K");
    folders.path_add().SetText("D:\\新的");
    Program::Click(folders, L"添加(&A)");
    Program::ClickItem(folders.list(), 2);
    Program::Click(folders, L"删除(&D)");

    AutoSortPage& rules = p.Open<AutoSortPage>(SettingsWindow::kAutoSort);
    EXPECT_EQ(rules.list().item_count(), 3);
    rules.ext_add().SetText(".txt");
    rules.path_add().SetText("D:\\文本");
    Program::Click(rules, L"添加(&A)");
    Program::ClickItem(rules.list(), 3);
    Program::Click(rules, L"删除(&D)");
    rules.hotkey().SetText("Ctrl+Alt+S");
    Program::Click(rules, L"设置(&S)");

    GeneralPage& general = p.Open<GeneralPage>(SettingsWindow::kGeneral);
    EXPECT_EQ(general.scroll_speed().Text(), "45");
    general.scroll_speed().SetText("60");
    Program::Click(general, L"确定修改(&O)");

    PicturePage& picture = p.Open<PicturePage>(SettingsWindow::kPicture);
    ASSERT_EQ(picture.files().Count(), 1);
    picture.files().Select(0);
    picture.Apply();

    EXPECT_EQ(
        p.asked,
        (std::vector<std::string>{
            Said(FolderSaveFailedMessage()),
            "请确认|确定要删除文件夹“音乐”吗？\n" + std::string(kOnlyTheEntryGoesText),
            Said(FolderDeleteFailedMessage()),
            Said(RuleSaveFailedMessage()),
            "请确认|确定要删除扩展名“.mp3”的分类规则吗？\n" + std::string(kOnlyTheEntryGoesText),
            Said(RuleDeleteFailedMessage()),
            Said(HotKeySaveFailedMessage()),
            "请确认|" + std::string(kGeneralSaveQuestion),
            Said(GeneralNotSavedMessage()),
            Said(PictureNotSavedMessage()),
        }));
    // Exit has an operation and a folder to store, and cannot.
    p.asked.clear();
    p.form->state().SetOperation(Operation::kDelete);
    p.form->state().SelectFolder(1);
    p.form->Exit();
    Pump();
    EXPECT_TRUE(p.asked.empty());
  }
  for (const fs::path& f : files) SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(Snapshot(dir.path()) == before);
  EXPECT_FALSE(fs::exists(dir / kFolderSetScratchName));
  EXPECT_FALSE(fs::exists(dir / kExtSortScratchName));
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
}

// A record file that is a folder, or of 5 MB and 7 bytes: the program starts, the page lists
// what it can read, an add is refused with its message (the file cannot be written, or holds
// the most records it can), a delete of a record takes out that
// record and nothing else, and what a folder in the file's place holds stays.
TEST(BadMediaTest, BrokenRecordFilesKeepTheirData) {
  struct Case {
    const char* what;
    bool folders;
    bool big;  // else a folder in the file's place
    int items;
  } cases[] = {
      {"folders file as a folder", true, false, 1},
      {"rules file as a folder", false, false, 1},
      {"5 MB folders file", true, true, 1 + kMaxRecords},
      {"5 MB rules file", false, true, 1 + kMaxRecords},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    Populate(dir.path());
    const fs::path file = dir / (c.folders ? kFolderSetFileName : kExtSortFileName);
    fs::remove(file);
    std::string bytes;
    if (c.big) {
      bytes = BigRecordFile(c.folders);
      WriteBytes(file, bytes);
    } else {
      fs::create_directory(file);
      WriteBytes(file / "inside.txt", "kept");
    }
    Program p(dir.path());
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.form->state().caption(), c.folders ? (c.big ? "文件夹2" : "自动分类") : "图片");

    ItemList* list = nullptr;
    if (c.folders) {
      FolderPage& page = p.Open<FolderPage>(SettingsWindow::kFolders);
      list = &page.list();
      EXPECT_EQ(list->item_count(), c.items);
      page.name_add().SetText("新的");
      page.hotkey_add().SetText("Ctrl+Alt+K");
      page.path_add().SetText("D:\\新的");
      Program::Click(page, L"添加(&A)");
      EXPECT_EQ(p.asked, std::vector<std::string>{c.big ? "错误|" + std::string(kFolderListFullText)
                                                        : Said(FolderSaveFailedMessage())});
      if (c.big) {
        Program::ClickItem(page.list(), 2);
        EXPECT_EQ(page.name_info().Text(), "文件夹1");
        Program::Click(page, L"删除(&D)");
      }
    } else {
      AutoSortPage& page = p.Open<AutoSortPage>(SettingsWindow::kAutoSort);
      list = &page.list();
      EXPECT_EQ(list->item_count(), c.items);
      page.ext_add().SetText(".txt");
      page.path_add().SetText("D:\\文本");
      Program::Click(page, L"添加(&A)");
      EXPECT_EQ(p.asked, std::vector<std::string>{c.big ? "错误|" + std::string(kRuleListFullText)
                                                        : Said(RuleSaveFailedMessage())});
      if (c.big) {
        Program::ClickItem(page.list(), 3);
        EXPECT_EQ(page.ext().Text(), ".2");
        Program::Click(page, L"删除(&D)");
      }
    }
    if (c.big) {
      EXPECT_EQ(p.asked.size(), 2u);
      const size_t size = c.folders ? kFolderRecordSize : kExtSortRecordSize;
      bytes.erase(c.folders ? 0 : size, size);
      EXPECT_TRUE(ReadBytes(file) == bytes) << fs::file_size(file);
      EXPECT_EQ(list->item_count(), c.items);  // the next record moved up into the count
    } else {
      EXPECT_TRUE(fs::is_directory(file));
      EXPECT_EQ(ReadBytes(file / "inside.txt"), "kept");
    }
    p.asked.clear();
    p.form->Exit();
    Pump();
    EXPECT_TRUE(p.asked.empty());
  }
}

// A settings file of 10 MB: start-up reads its keys, the pages save into it, exit stores the
// place, and every byte of what the program does not own is still there.
TEST(BadMediaTest, TenMegabyteSettingsFileIsKeptWhole) {
  testing::TempFolder dir;
  Populate(dir.path());
  const std::string filler = "[Log]\r\n" + testing::Repeat("Line=0123456789abcdef\r\n", 450000);
  const fs::path ini = dir / kSettingsFileName;
  WriteBytes(ini, std::string(kSettings) + filler);
  {
    Program p(dir.path());
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.form->state().caption(), "图片");
    EXPECT_EQ(p.form->state().operation(), Operation::kMove);
    GeneralPage& general = p.Open<GeneralPage>(SettingsWindow::kGeneral);
    EXPECT_EQ(general.scroll_speed().Text(), "45");
    general.scroll_speed().SetText("60");
    Program::Click(general, L"确定修改(&O)");
    AutoSortPage& rules = p.Open<AutoSortPage>(SettingsWindow::kAutoSort);
    rules.hotkey().SetText("Ctrl+Alt+S");
    Program::Click(rules, L"设置(&S)");
    EXPECT_EQ(p.asked, (std::vector<std::string>{"请确认|" + std::string(kGeneralSaveQuestion),
                                                 Said(GeneralSavedMessage()),
                                                 std::string(kAutoSortHotKeySetTitle) + "|" +
                                                     std::string(kAutoSortHotKeySetText)}));
    p.form->state().SelectFolder(1);
    p.form->Exit();
    Pump();
  }
  const std::string after = ReadBytes(ini);
  EXPECT_NE(after.find(filler), std::string::npos) << after.size();
  EXPECT_EQ(ReadIniValue("Setting", "ScrollSpeed", ini), "60");
  EXPECT_EQ(ReadIniValue("HotKey", "AutoSort", ini), "Ctrl+Alt,83");
  EXPECT_EQ(ReadIniValue("User", "FolderID", ini), "1");
  EXPECT_EQ(ReadIniValue("Skin", "SkinFile", ini), "Vantro.pfm");
  EXPECT_EQ(ReadIniValue("Log", "Line", ini), "0123456789abcdef");
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
}

// The process that deletes a record is ended after it wrote the scratch file and before the
// replace: the record file keeps its old bytes, the scratch file it left is ignored by reading
// and by the next delete, and the program starts on the folder as before.
TEST(BadMediaTest, DeleteEndedBeforeTheReplaceKeepsTheOldFile) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const fs::path tool = fs::path(self).parent_path() / "interrupted_delete_win.exe";
  ASSERT_TRUE(fs::exists(tool)) << tool.string();
  for (const bool folders : {true, false}) {
    SCOPED_TRACE(folders ? "folders" : "rules");
    testing::TempFolder dir;
    Populate(dir.path());
    const fs::path file = dir / (folders ? kFolderSetFileName : kExtSortFileName);
    const fs::path scratch = dir / (folders ? kFolderSetScratchName : kExtSortScratchName);
    const std::string before = ReadBytes(file);
    const size_t size = folders ? kFolderRecordSize : kExtSortRecordSize;

    const std::wstring event_name =
        L"VantroDeleteHeld-" + std::to_wstring(GetCurrentProcessId()) + (folders ? L"-f" : L"-r");
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
    ASSERT_NE(held, nullptr);
    std::wstring command = L"\"" + tool.wstring() + L"\" \"" + dir.path().wstring() + L"\" " +
                           (folders ? L"folders" : L"rules") + L" 2 " + event_name;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    const HANDLE waits[] = {held, pi.hProcess};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 60000);
    if (woke == WAIT_OBJECT_0) {
      EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
    }
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(held);
    ASSERT_EQ(woke, WAIT_OBJECT_0) << "the delete ended by itself with " << code;
    EXPECT_EQ(code, 9u);

    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ReadBytes(scratch), before.substr(0, size));  // record 2 of 2 left out
    {
      Program p(dir.path());
      ASSERT_TRUE(p.started);
      EXPECT_EQ(p.form->state().caption(), "图片");
      if (folders) {
        EXPECT_EQ(p.Open<FolderPage>(SettingsWindow::kFolders).list().item_count(), 3);
      } else {
        EXPECT_EQ(p.Open<AutoSortPage>(SettingsWindow::kAutoSort).list().item_count(), 3);
      }
      p.form->Exit();
      Pump();
    }
    // The next delete, of the other record, starts afresh from the whole file.
    ASSERT_TRUE(folders ? FolderSetFile(dir.path()).Delete(1) : ExtSortFile(dir.path()).Delete(1));
    EXPECT_EQ(ReadBytes(file), before.substr(size));
    EXPECT_FALSE(fs::exists(scratch));
  }
}

// A folders file of garbage whose hotkey fields begin with key codes ("27 27 27 ..."): the
// program takes no plain key (Esc, Enter, a letter) from other programs, and a well-formed
// folder hotkey in the same file still works.
TEST(BadMediaTest, GarbageFolderHotKeysTakeNoKeysFromOtherPrograms) {
  testing::TempFolder dir;
  Populate(dir.path());
  const int plain[] = {VK_ESCAPE, VK_RETURN, VK_SPACE, 'A', '5', VK_F1};
  std::string bytes = FolderSetFile::Encode({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"});
  for (const int vk : plain) {
    const std::string code = std::to_string(vk) + " ";
    bytes += std::string(140, 'x') + testing::Repeat(code, 20).substr(0, 20);
  }
  WriteBytes(dir / kFolderSetFileName, bytes);
  Program p(dir.path());
  ASSERT_TRUE(p.started);
  for (const int vk : plain) {
    EXPECT_TRUE(RegisterHotKey(nullptr, 0xB000, 0, static_cast<UINT>(vk))) << vk;
    UnregisterHotKey(nullptr, 0xB000);
  }
  EXPECT_FALSE(RegisterHotKey(nullptr, 0xB001, MOD_CONTROL | MOD_ALT, '1'));
}

// The undo record of an older drop that cannot be replaced: when a new record cannot be
// written the old one goes, and when it cannot be removed either (a read-only file), an undo
// takes nothing back, so that the older drop is not undone in the new one's place.
TEST(BadMediaTest, UndoRecordThatCannotBeReplacedUndoesNothing) {
  testing::TempFolder dir;
  Populate(dir.path());
  const fs::path copied = dir / "copied.txt";
  WriteBytes(copied, "a copy an older drop made");
  UndoItem item{UndoKind::kCopy, PathToUtf8(dir / "source.txt"), PathToUtf8(copied)};
  item.stamp = LookAtPath(item.target)->stamp;  // as the drop left it: an undo would take it
  const UndoRecord older{1, {item}};
  const fs::path undo = dir / kUndoFileName;

  // A new record that cannot be written (its scratch name is taken by a folder).
  WriteBytes(undo, FormatUndoRecord(older));
  fs::create_directory(dir / "Undo.dat.tmp");
  EXPECT_FALSE(StoreDropUndo(older, dir.path()));
  EXPECT_FALSE(fs::exists(undo));
  EXPECT_FALSE(HasUndo(dir.path()));
  fs::remove(dir / "Undo.dat.tmp");

  // An old record that cannot be removed.
  WriteBytes(undo, FormatUndoRecord(older));
  ASSERT_TRUE(SetFileAttributesW(undo.c_str(), FILE_ATTRIBUTE_READONLY));
  {
    Program p(dir.path());
    ASSERT_TRUE(p.started);
    p.form->Undo();
    // Asked first (and answered yes), then told.
    ASSERT_EQ(p.asked.size(), 2u);
    EXPECT_EQ(p.asked[0].rfind(std::string(kUndoTitle) + "|撤销上次操作：把 1 个复制的文件从 ", 0),
              0u)
        << p.asked[0];
    EXPECT_EQ(p.asked[1], std::string(kUndoTitle) + "|" + std::string(kUndoRecordStuckText));
  }
  SetFileAttributesW(undo.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(copied), "a copy an older drop made");
  EXPECT_EQ(ReadBytes(undo), FormatUndoRecord(older));
}

}  // namespace
}  // namespace vantro
