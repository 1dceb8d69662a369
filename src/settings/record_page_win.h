// What the folder page and the auto-sort page share: a page that edits one record file. On its
// left the list of the records (item 1 is the page's title, item k + 1 record k); a frame with
// the chosen record's boxes, a browse button for its path and the delete and edit buttons; a
// frame with the boxes of a new record, a browse button for its path and the add button. A page
// gives where its controls go and what its buttons decide (page_rules.h); the record page makes
// and places the controls, runs the decisions and writes the record file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "controls/std_controls_win.h"
#include "data/record_files.h"
#include "settings/hotkey_box_win.h"
#include "settings/page_rules.h"
#include "settings/settings_window_win.h"

namespace vantro {

class ItemList;

// A design place in twips: within the page, or within a frame for what the frame holds.
struct TwipBox {
  int left, top, width, height;
};

// A box of a record's frame with the label in front of it.
struct RecordBox {
  std::variant<Edit*, HotKeyBox*> box;
  int id;
  // The bytes a text box takes in code page 936 (its field in the record file), held to while
  // typing; 0: no limit.
  int limit;
  std::string_view label;
  TwipBox label_place;
  TwipBox box_place;
};

// One of the two frames: the chosen record's ("信息": the delete and edit buttons) or the new
// record's (the add button).
struct RecordFrame {
  std::string_view caption;
  TwipBox place;
  std::vector<RecordBox> boxes;
  Edit* path;  // what its browse button fills
  TwipBox browse_place;
  TwipBox button_places[2];  // delete and edit; add (the second is not used)
};

struct RecordPageDesign {
  const wchar_t* class_name;
  int first_id;  // the page's own controls take the ids from first_id + 8 on
  TwipBox list_place;
  RecordFrame chosen;
  RecordFrame added;
  PageMessage save_failed;
  PageMessage delete_failed;
};

template <typename Codec>
class RecordPage : public SettingsPage {
 public:
  using Record = typename Codec::Record;

  ~RecordPage() override;

  bool Create(HWND parent, const Scale& scale) final;
  void Layout(const Scale& scale) final;
  HWND FirstControl() const final;
  // Enter in a box of a frame: the frame's save (add, or edit).
  void OnEnter(HWND focus) final;

  ItemList& list() const { return *list_; }

  // The buttons' handlers (also what a test drives).
  virtual void Choose(int item) = 0;
  void AddNew();
  void EditChosen();
  void DeleteChosen();

 protected:
  RecordPage(SettingsWindow& window, RecordPageDesign design);

  bool OnCommand(int id, int code, HWND control) override;

  // What the page's buttons decide, for a list of `count` records.
  virtual PagePlan<Record> PlanAdd(int count) = 0;
  virtual PagePlan<Record> PlanEdit(int item, int count) = 0;
  virtual DeletePlan PlanDelete(int item, int count) = 0;
  // Before list item `item` is written: its boxes show the record as it is stored.
  virtual void ShowStored(int /*item*/, const Record& /*record*/) {}
  // After a record was written or deleted: list item `item` edited, or 0 after an add or a
  // delete.
  virtual void Changed(int item) = 0;

  // The page's own controls: made right after the list, made last, placed after the rest.
  virtual void CreateBesideList(HWND /*page*/) {}
  virtual void CreateLast(HWND /*page*/) {}
  virtual void LayoutOwn(const Scale& /*scale*/) {}

  // Before a plan's records are written: the folders they name exist, or are made after a
  // question; a drive that is not there is refused. False (the path box `path_box` focused)
  // when nothing is to be written.
  bool TargetReady(const PagePlan<Record>& plan, const Edit& path_box);

  // Reads the list pictures, once per opening of the settings center.
  void LoadListPictures();
  RecordSet<Codec> records() const { return RecordSet<Codec>(window_.host().ProgramFolder()); }
  SettingsWindow& window() const { return window_; }
  HFONT font() const { return font_.get(); }

 private:
  // The text box of a frame with this id that has a limit, or nullptr.
  const RecordBox* TextBox(int id) const;
  // A change of the box's text: kept when it fits its limit, else taken back.
  void KeepWithinLimit(const RecordBox& box);

  SettingsWindow& window_;
  RecordPageDesign design_;
  std::map<int, std::string> typed_;  // what each limited box last held that fit
  std::unique_ptr<ItemList> list_;
  Button chosen_frame_, added_frame_, browse_chosen_, browse_added_, delete_, edit_, add_;
  std::vector<Static> labels_;
  UniqueFont font_;
  bool pictures_loaded_ = false;
};

extern template class RecordPage<FolderCodec>;
extern template class RecordPage<ExtSortCodec>;

}  // namespace vantro
