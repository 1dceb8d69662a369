#include "hotkeys/hotkeys_win.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "data/record_files.h"
#include "data/text_fields.h"
#include "hotkeys/hotkey_text.h"

namespace vantro {
namespace {

constexpr UINT_PTR kHotKeySubclassId = 0x484B;  // "HK"

int hot_key_count = 0;

bool HotKeyProcInstalled(HWND window) {
  DWORD_PTR ref = 0;
  return GetWindowSubclass(window, HotKeyWindowProc, kHotKeySubclassId, &ref) != FALSE;
}

// The drop window object behind the window, found through the window-object binding.
DropWindow* DropWindowOf(HWND window) {
  return dynamic_cast<DropWindow*>(
      reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
}

}  // namespace

void SetHotKey(HWND window, int id, std::string_view text, std::string_view action) {
  const HotKeyParts parts = SplitHotKeyText(text);
  if (!HotKeyProcInstalled(window)) {
    // Installed last, so it runs first: in front of the drop handling.
    SetWindowSubclass(window, HotKeyWindowProc, kHotKeySubclassId,
                      reinterpret_cast<DWORD_PTR>(DropWindowOf(window)));
  }
  if (action == "Add") {
    RegisterHotKey(window, id, HotKeyModifierFlags(parts.modifiers),
                   static_cast<UINT>(parts.key_code));
  } else if (action == "Del") {
    RemoveWindowSubclass(window, HotKeyWindowProc, kHotKeySubclassId);
    UnregisterHotKey(window, id);
  }
}

LRESULT CALLBACK HotKeyWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                  DWORD_PTR ref) {
  auto* form = reinterpret_cast<DropWindow*>(ref);
  if (msg == WM_HOTKEY && form != nullptr) {
    // The system's own identifiers (IDHOT_SNAPWINDOW, IDHOT_SNAPDESKTOP) are negative.
    const int id = static_cast<int>(wp);
    switch (id) {
      case kCopyHotKeyId:
        form->SetOperation(Operation::kCopy);
        break;
      case kMoveHotKeyId:
        form->SetOperation(Operation::kMove);
        break;
      case kDeleteHotKeyId:
        form->SetOperation(Operation::kDelete);
        break;
      case kAutoSortHotKeyId:
        form->SelectAutoSort();
        break;
      default:
        // The record is read afresh; one that is gone selects auto sort.
        if (id > kAutoSortHotKeyId) form->SelectFolder(id - kAutoSortHotKeyId);
        break;
    }
  }
  // A window that ends without exit (the system closed it) leaves no subclass behind.
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(window, HotKeyWindowProc, kHotKeySubclassId);
  return DefSubclassProc(window, msg, wp, lp);
}

int HotKeyCount() {
  return hot_key_count;
}

void DropWindow::RegisterHotKeys() {
  // Each key is read just before its hotkey is registered.
  static constexpr std::array<std::string_view, 4> kKeys = {"Copy", "Move", "Del", "AutoSort"};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    SetHotKey(hwnd(), static_cast<int>(i) + kCopyHotKeyId, ReadSetting("HotKey", kKeys[i]), "Add");
  }
  const std::vector<FolderRecord> folders = ReadAllFolderRecords(program_folder_);
  for (size_t k = 1; k <= folders.size(); ++k) {
    SetHotKey(hwnd(), FolderHotKeyId(static_cast<int>(k)), StripStars(folders[k - 1].FolderHotKey),
              "Add");
  }
  hot_key_count = FolderHotKeyId(static_cast<int>(folders.size()));
}

void DropWindow::ReleaseHotKeys() {
  for (int id = 1; id <= hot_key_count; ++id) SetHotKey(hwnd(), id, "", "Del");
}

}  // namespace vantro
