// A flat list of items, each a caption with a picture, numbered from 1 in the order they were
// added (and from 1 again after Clear). The folder page and the auto-sort page show their
// records in it: item 1 is the list's title, item k + 1 record k.
//
// It is the system's list view in virtual mode (LVS_OWNERDATA): the list keeps the captions and
// the view asks for the rows it shows, so tens of thousands of items are set in one go and show
// at once. The list view sits in a small container window of ours that takes its notifications
// (WM_NOTIFY goes to a control's parent), so the control works inside any window without that
// window knowing about list views; the container passes the focus on to the list view.
//
// Looks: one column as wide as the list, no header, whole-row selection that stays visible when
// the list loses the focus, a thin sunken border, the pictures at the system's small-icon size
// for the DPI, the captions in the Chinese UI font at 9 pt.
//
// The user chooses an item by a click or from the keyboard (arrows, Home, End, Page Up, Page
// Down); on_click reports the item either way. A click on the item already chosen reports it
// again. Choosing by program (Select) reports nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "controls/picture_win.h"
#include "picture/scale.h"
#include "base/window_win.h"
#include "data/packed_texts.h"

namespace vantro {

class ItemList : public Window {
 public:
  // The picture an item shows.
  static constexpr int kNoPicture = 0;
  static constexpr int kTitlePicture = 1;
  static constexpr int kItemPicture = 2;

  struct Item {
    std::string caption_utf8;
    int picture = kItemPicture;
  };

  ItemList() = default;
  ~ItemList() override;

  // Creates the control as a child of `parent` with control id `id` (the container and the list
  // view inside both carry it), hidden until placed with Place.
  bool Create(HWND parent, int id, const Scale& scale);
  // Position and size in the parent's client area, device pixels; shows the control.
  void Place(int x, int y, int width, int height);
  // A new DPI: the font and the pictures are made again for it. Places stay the caller's.
  void SetScale(const Scale& scale);

  // Removes every item; numbering starts again at 1.
  void Clear();
  // Appends an item and returns its number (1 for the first after Clear).
  int AddNode(std::string_view caption_utf8, int picture);
  // Replaces all items at once (one update of the view, for long lists).
  void SetItems(std::vector<Item> items);
  // The same for captions kept as they come: item 1 shows `first_picture`, every other item
  // `other_picture`. The captions are taken over, not copied.
  void SetCaptions(PackedTexts captions, int first_picture, int other_picture);
  int item_count() const { return static_cast<int>(captions_.size()); }
  // The caption of item `item` (1-based) as UTF-8, empty when there is no such item.
  std::string Caption(int item) const;

  // The pictures of the title and of the other items, taken from the bitmaps (which stay the
  // caller's): white is see-through, the rest is scaled to the small-icon size. nullptr: items
  // of that kind show no picture.
  void SetPictures(HBITMAP title_picture, HBITMAP item_picture);
  // The same from BMP files; a file that is missing or no bitmap gives no picture.
  void LoadPictures(const std::wstring& title_path, const std::wstring& item_path);

  // The number of the selected item, 0 when none is.
  int SelectedItem() const;
  // Selects item `item` and scrolls it into view; 0 or a number out of range selects none.
  // Does not raise on_click.
  void Select(int item);

  // Raised with the item's number when the user chooses an item.
  std::function<void(int index)> on_click;

  HWND list_view() const { return list_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  LRESULT OnListNotify(const NMHDR& header);
  void Report(int item);
  void ApplyFont();
  void ApplyPictures();
  void UpdateCount();
  void ShowItems(size_t count_before);
  void FitColumn();

  HWND list_ = nullptr;
  Scale scale_;
  UniqueFont font_;
  UniqueImageList images_;
  std::optional<Pixels> title_picture_;
  std::optional<Pixels> item_picture_;
  PackedTexts captions_;  // UTF-8
  std::vector<unsigned char> pictures_;
  bool selecting_ = false;    // Select is changing the selection
  bool press_chose_ = false;  // the mouse press under way chose an item (reported already)
};

}  // namespace vantro
