/*
 * Shared record page for both record codecs. Create makes the list, then each frame's labels,
 * boxes and buttons in keyboard order, and Layout places them from the design's twip boxes.
 * OnCommand sends text-box updates to the limit check and button clicks to AddNew, EditChosen or
 * DeleteChosen. Each of those asks the derived page for a plan, runs it after TargetReady has
 * checked the target folders, writes the record file through a fresh RecordSet and then calls
 * Changed.
 */
#include "settings/record_page_win.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <utility>

#include "controls/item_list_win.h"
#include "base/ui_font_win.h"
#include "data/encoding.h"
#include "data/paths.h"
#include "data/shell_win.h"
#include "data/wide_win.h"
#include "settings/disk_seam_win.h"
#include "settings/folder_picker_win.h"
#include "settings/page_plan_win.h"

namespace vantro {
namespace {

// The ids of the record page's own controls, after the page's first id.
enum : int {
  // Offsets from design_.first_id, 0 to 7. kFrames and kLabels are given to both group boxes and
  // to every label alike, so OnCommand's switch falls to its default for them.
  kList,
  kBrowseChosen,
  kDelete,
  kEdit,
  kBrowseAdded,
  kAdd,
  kFrames,
  kLabels,
};

// Matches the focused window against a box in Holds, whichever of the two box types the variant
// holds.
HWND HandleOf(const RecordBox& b) {
  return std::visit([](auto* box) { return box->hwnd(); }, b.box);
}

// The branch is picked at compile time per alternative: an Edit gets the record field's byte
// limit, a HotKeyBox gets no limit but reports its focus to the window's hotkey listener.
void CreateBox(HWND page, const RecordBox& b, const SettingsWindow& window) {
  std::visit(
      [&](auto* box) {
        if constexpr (std::is_same_v<decltype(box), Edit*>) {
          box->Create(page, b.id, b.limit);
        } else {
          box->Create(page, b.id);
          box->on_focus = window.HotKeyListener();
        }
      },
      b.box);
}

// An Edit places from the ScaledRect, a HotKeyBox from four ints; both get the page font.
void PlaceBox(const RecordBox& b, const ScaledRect& r, HFONT font) {
  std::visit(
      [&](auto* box) {
        if constexpr (std::is_same_v<decltype(box), Edit*>) {
          box->Place(r);
        } else {
          box->Place(r.left, r.top, r.width(), r.height());
        }
        box->SetFont(font);
      },
      b.box);
}

// The target folder a record names.
const std::string& TargetOf(const FolderRecord& r) {
  return r.FolderPath;
}
const std::string& TargetOf(const ExtSortRecord& r) {
  return r.ExtPath;
}

// Only the frame's boxes count, so focus on a label or a button of the frame is not "in" it for
// OnEnter.
bool Holds(const RecordFrame& frame, HWND focus) {
  for (const RecordBox& b : frame.boxes) {
    if (HandleOf(b) == focus) return true;
  }
  return false;
}

}  // namespace

template <typename Codec>
RecordPage<Codec>::RecordPage(SettingsWindow& window, RecordPageDesign design)
    : window_(window), design_(std::move(design)) {}

template <typename Codec>
RecordPage<Codec>::~RecordPage() = default;

template <typename Codec>
bool RecordPage<Codec>::Create(HWND parent, const Scale& scale) {
  // On failure no control is made and the page stays empty.
  if (!CreatePanel(design_.class_name, parent)) return false;
  HWND h = hwnd();
  const int id = design_.first_id;
  // In the order the keyboard goes through them.
  list_ = std::make_unique<ItemList>();
  list_->Create(h, id + kList, scale);
  list_->on_click = [this](int item) { Choose(item); };
  CreateBesideList(h);
  labels_.reserve(design_.chosen.boxes.size() + design_.added.boxes.size());
  // A label is made right before its box, so the label's underlined letter moves the focus on to
  // that box.
  auto boxes = [&](const RecordFrame& frame) {
    for (const RecordBox& b : frame.boxes) {
      labels_.emplace_back().Create(h, id + kLabels, b.label);
      CreateBox(h, b, window_);
    }
  };
  chosen_frame_.Create(h, id + kFrames, design_.chosen.caption, BS_GROUPBOX);
  boxes(design_.chosen);
  browse_chosen_.Create(h, id + kBrowseChosen, "浏览..");
  delete_.Create(h, id + kDelete, "删除(&D)");
  edit_.Create(h, id + kEdit, "修改(&E)");
  added_frame_.Create(h, id + kFrames, design_.added.caption, BS_GROUPBOX);
  boxes(design_.added);
  browse_added_.Create(h, id + kBrowseAdded, "浏览..");
  add_.Create(h, id + kAdd, "添加(&A)");
  CreateLast(h);
  Layout(scale);
  return true;
}

template <typename Codec>
HWND RecordPage<Codec>::FirstControl() const {
  // Null until Create has made the list.
  return list_ ? list_->list_view() : nullptr;
}

template <typename Codec>
void RecordPage<Codec>::Layout(const Scale& s) {
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  list_->SetScale(s);
  const TwipBox& l = design_.list_place;
  const ScaledRect list = s.TwRect(l.left, l.top, l.width, l.height);
  list_->Place(list.left, list.top, list.width(), list.height());
  // Turns a frame-relative twip box into page pixels, e.g. a frame at left 120 and a box at left
  // 1000 give page twips 1120, then scaled.
  auto in = [&](const RecordFrame& frame, const TwipBox& b) {
    return s.TwRect(frame.place.left + b.left, frame.place.top + b.top, b.width, b.height);
  };
  auto place = [&](const StdControl& control, const ScaledRect& r) {
    control.Place(r);
    control.SetFont(font_.get());
  };
  // Walks labels_ in the order Create appended them, the chosen frame's boxes then the added
  // frame's, so the two frame calls below must keep that order.
  size_t label = 0;
  auto frame = [&](const Button& frame_box, const RecordFrame& f, const Button& browse) {
    place(frame_box, s.TwRect(f.place.left, f.place.top, f.place.width, f.place.height));
    for (const RecordBox& b : f.boxes) {
      place(labels_[label++], in(f, b.label_place));
      PlaceBox(b, in(f, b.box_place), font_.get());
    }
    place(browse, in(f, f.browse_place));
  };
  frame(chosen_frame_, design_.chosen, browse_chosen_);
  // button_places[0] is delete and [1] is edit in the chosen frame; the added frame uses only [0],
  // for add.
  place(delete_, in(design_.chosen, design_.chosen.button_places[0]));
  place(edit_, in(design_.chosen, design_.chosen.button_places[1]));
  frame(added_frame_, design_.added, browse_added_);
  place(add_, in(design_.added, design_.added.button_places[0]));
  LayoutOwn(s);
}

template <typename Codec>
void RecordPage<Codec>::LoadListPictures() {
  // Nothing in this file resets pictures_loaded_, so the skin bitmaps are read at most once per
  // page object.
  if (pictures_loaded_) return;
  const auto skin = window_.host().ProgramFolder() / "Skin" / "Default";
  list_->LoadPictures((skin / "FolderSet.bmp").wstring(), (skin / "Folder.bmp").wstring());
  pictures_loaded_ = true;
}

template <typename Codec>
void RecordPage<Codec>::OnEnter(HWND focus) {
  // Focus in neither frame does nothing.
  if (Holds(design_.added, focus)) {
    AddNew();
  } else if (Holds(design_.chosen, focus)) {
    EditChosen();
  }
}

template <typename Codec>
const RecordBox* RecordPage<Codec>::TextBox(int id) const {
  for (const RecordFrame* frame : {&design_.chosen, &design_.added}) {
    for (const RecordBox& b : frame->boxes) {
      // A hotkey box or a limit of 0 gives nullptr, so its EN_UPDATE is left unhandled.
      if (b.id == id && b.limit > 0 && std::holds_alternative<Edit*>(b.box)) return &b;
    }
  }
  return nullptr;
}

template <typename Codec>
void RecordPage<Codec>::KeepWithinLimit(const RecordBox& b) {
  const Edit& box = *std::get<Edit*>(b.box);
  std::string text = box.Text();
  // The first update of a box creates an empty entry here.
  std::string& kept = typed_[b.id];
  if (FitsField(text, static_cast<size_t>(b.limit))) {
    kept = std::move(text);
    return;
  }
  // One character more than the field holds: the box keeps what it had, the caret where the
  // typing was.
  DWORD caret = 0;
  // With wParam 0, EM_GETSEL writes only the selection's end into caret.
  SendMessageW(box.hwnd(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  // grown is how many UTF-16 units the typing added. For example, kept "abc", two characters typed
  // at position 1: length 5, caret 3, grown 2, so the caret returns to 1.
  const int grown = GetWindowTextLengthW(box.hwnd()) - static_cast<int>(Widen(kept).size());
  box.SetText(kept);
  const int at = std::max(0, static_cast<int>(caret) - std::max(0, grown));
  SendMessageW(box.hwnd(), EM_SETSEL, at, at);
  MessageBeep(MB_OK);
}

template <typename Codec>
bool RecordPage<Codec>::TargetReady(const PagePlan<Record>& plan, const Edit& path_box) {
  const std::filesystem::path program = window_.host().ProgramFolder();
  const std::string program_utf8 = PathToUtf8(program);
  // Each write is checked in order, and the first one not ready stops the whole plan.
  for (const auto& w : plan.writes) {
    const TargetCheck check =
        CheckTargetFolder(TargetOf(w.value), program_utf8, FolderExists, DriveExists);
    bool ready = true;
    // A refusal only warns. A missing folder is made only if the user agrees, and it counts as
    // ready only if it exists afterwards.
    if (check.refusal) {
      ShowPageMessage(hwnd(), *check.refusal, MB_ICONWARNING);
      ready = false;
    } else if (!check.missing.empty()) {
      ready = AskPageQuestion(
          hwnd(), {std::string(kCreateFolderQuestion), std::string(kConfirmTitle), true});
      if (ready) {
        MakeFolderPathOnDisk(TargetOf(w.value), program_utf8);
        ready = FolderExists(check.missing);
        if (!ready) {
          ShowPageMessage(
              hwnd(),
              {"无法创建文件夹“" + check.missing + "”，\n请检查路径。", std::string(kErrorTitle)},
              MB_ICONERROR);
        }
      }
    }
    if (!ready) {
      path_box.Focus();
      return false;
    }
  }
  return true;
}

template <typename Codec>
bool RecordPage<Codec>::OnCommand(int id, int code, HWND control) {
  // EN_UPDATE is handled before the click check because it arrives with its own notification code.
  if (code == EN_UPDATE) {
    const RecordBox* box = TextBox(id);
    if (box == nullptr) return false;
    KeepWithinLimit(*box);
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id - design_.first_id) {
    case kBrowseChosen:
    case kBrowseAdded: {
      // The picker's answer replaces the box's text, also when the user cancelled (empty).
      Edit* path =
          id - design_.first_id == kBrowseChosen ? design_.chosen.path : design_.added.path;
      path->SetText(PickFolder(control));
      return true;
    }
    case kAdd:
      AddNew();
      return true;
    case kEdit:
      EditChosen();
      return true;
    case kDelete:
      DeleteChosen();
      return true;
    default:
      return false;
  }
}

template <typename Codec>
void RecordPage<Codec>::AddNew() {
  const RecordSet<Codec> file = records();
  // count excludes the title item: a title plus three records is four items, so count 3.
  const PagePlan<Record> plan = PlanAdd(list_->item_count() - 1);
  // No still-selected check applies to an add; TargetReady runs before the append.
  const bool added = RunPagePlan<Record>(
      hwnd(), plan, [&](int, const Record& r) { return file.Append(r); }, design_.save_failed,
      nullptr, [&] { return TargetReady(plan, *design_.added.path); });
  if (!added) return;
  // The boxes are emptied only after a successful add, so a failed one keeps what was typed.
  for (const RecordBox& b : design_.added.boxes) {
    std::visit([](auto* box) { box->SetText(""); }, b.box);
  }
  Changed(0);
}

template <typename Codec>
void RecordPage<Codec>::EditChosen() {
  const RecordSet<Codec> file = records();
  const int item = list_->SelectedItem();
  // item is captured once, and the lambda below compares the current selection against it.
  const PagePlan<Record> plan = PlanEdit(item, list_->item_count() - 1);
  RunPagePlan<Record>(
      hwnd(), plan,
      [&](int k, const Record& r) {
        ShowStored(item, r);
        // A failed write returns before Changed, so the list is not refreshed for it.
        if (!file.Write(k, r)) return false;
        // Written: the list changes from here on.
        Changed(item);
        return true;
      },
      design_.save_failed, [&] { return list_->SelectedItem() == item; },
      [&] { return TargetReady(plan, *design_.chosen.path); });
}

template <typename Codec>
void RecordPage<Codec>::DeleteChosen() {
  const int item = list_->SelectedItem();
  const DeletePlan plan = PlanDelete(item, list_->item_count() - 1);
  // A declined confirmation, or a selection that changed, ends here with nothing deleted.
  if (!ConfirmDelete(hwnd(), plan, [&] { return list_->SelectedItem() == item; })) return;
  if (!records().Delete(plan.record)) {
    ShowPageMessage(hwnd(), design_.delete_failed, MB_ICONERROR);
    return;
  }
  // The deleted entry's boxes are emptied.
  for (const RecordBox& b : design_.chosen.boxes) {
    std::visit([](auto* box) { box->SetText(""); }, b.box);
  }
  Changed(0);
}

// Both codecs are instantiated here to match the extern template declarations in the header.
template class RecordPage<FolderCodec>;
template class RecordPage<ExtSortCodec>;

}  // namespace vantro
