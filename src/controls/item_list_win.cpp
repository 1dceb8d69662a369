#include "controls/item_list_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "base/dpi_win.h"
#include "picture/resample.h"
#include "base/ui_font_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

constexpr double kFontPoints = 9;
constexpr COLORREF kSeeThrough = RGB(255, 255, 255);  // the background of the list pictures

// Appends one size x size picture to the image list: the colours with straight (not
// premultiplied) alpha, as 32-bit image lists take them, and a mask for drawing without alpha
// (1 = see-through). No picture appends a slot that is all see-through, so that the slots keep
// their places.
bool AddPicture(HIMAGELIST images, const std::optional<Pixels>& picture, int size) {
  void* bits = nullptr;
  UniqueBitmap color = CreateDib32(size, size, &bits);
  if (!color || bits == nullptr) return false;
  const size_t count = static_cast<size_t>(size) * size;
  auto* out = static_cast<uint32_t*>(bits);
  std::fill(out, out + count, 0u);
  if (picture && picture->width > 0 && picture->height > 0) {
    ResampleBgra(picture->bgra.data(), picture->width, picture->height, picture->width, out, size,
                 size);
  }
  const int mask_stride = ((size + 15) / 16) * 2;  // rows of whole 16-bit words
  std::vector<unsigned char> mask(static_cast<size_t>(mask_stride) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint32_t& p = out[static_cast<size_t>(y) * size + x];
      const uint32_t a = p >> 24;
      if (a < 128) {
        mask[static_cast<size_t>(y) * mask_stride + x / 8] |=
            static_cast<unsigned char>(0x80 >> (x % 8));
      }
      if (a == 0) {
        p = 0;
      } else if (a < 255) {
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
            straight(p & 0xFF);
      }
    }
  }
  GdiFlush();
  UniqueBitmap mask_bitmap(CreateBitmap(size, size, 1, 1, mask.data()));
  return ImageList_Add(images, color.get(), mask_bitmap.get()) >= 0;
}

std::optional<Pixels> PicturePixels(HBITMAP bitmap) {
  if (bitmap == nullptr) return std::nullopt;
  return BitmapPixels(bitmap, kSeeThrough);
}

// True when `caption` begins with `prefix`, ignoring case.
bool StartsWith(const std::wstring& caption, const wchar_t* prefix) {
  const int length = static_cast<int>(wcslen(prefix));
  if (length == 0) return true;
  if (static_cast<int>(caption.size()) < length) return false;
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.c_str(), length, prefix,
                        length) == CSTR_EQUAL;
}

}  // namespace

ItemList::~ItemList() {
  // The list view goes first, while the pictures and captions it draws from still exist.
  if (hwnd() != nullptr) DestroyWindow(hwnd());
}

bool ItemList::Create(HWND parent, int id, const Scale& scale) {
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&icc);
  scale_ = scale;
  HMENU control_id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  if (!CreateWindowObject(L"VantroItemList", WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                          0, 0, parent, control_id, 0)) {
    return false;
  }
  // A child of the container, destroyed with it.
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                              LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                              LVS_SHAREIMAGELISTS,
                          0, 0, 0, 0, hwnd(), control_id, ModuleInstance(), nullptr);
  if (list_ == nullptr) return false;
  // No LVS_EX_DOUBLEBUFFER: a refill draws the rows over themselves without erasing, so there is
  // nothing to flicker, and drawing through a buffer makes every refill a third slower. A row cut
  // short shows its whole text when the mouse rests on it.
  const LPARAM extended = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  ApplyFont();
  ApplyPictures();
  return true;
}

void ItemList::Place(int x, int y, int width, int height) {
  if (hwnd() == nullptr) return;
  SetWindowPos(hwnd(), nullptr, x, y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ItemList::SetScale(const Scale& scale) {
  scale_ = scale;
  if (list_ == nullptr) return;
  ApplyFont();
  ApplyPictures();
  FitColumn();
}

void ItemList::Clear() {
  captions_.clear();
  pictures_.clear();
  if (list_ == nullptr) return;
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  FitColumn();
}

int ItemList::AddNode(std::string_view caption_utf8, int picture) {
  captions_.push_back(caption_utf8);
  pictures_.push_back(static_cast<unsigned char>(picture));
  if (list_ != nullptr) {
    SendMessageW(list_, LVM_SETITEMCOUNT, captions_.size(),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    FitColumn();
  }
  return item_count();
}

void ItemList::SetItems(std::vector<Item> items) {
  const size_t before = captions_.size();
  captions_.clear();
  pictures_.clear();
  pictures_.reserve(items.size());
  for (Item& item : items) {
    captions_.push_back(item.caption_utf8);
    pictures_.push_back(static_cast<unsigned char>(item.picture));
  }
  ShowItems(before);
}

void ItemList::SetCaptions(PackedTexts captions, int first_picture, int other_picture) {
  const size_t before = captions_.size();
  captions_ = std::move(captions);
  pictures_.assign(captions_.size(), static_cast<unsigned char>(other_picture));
  if (!pictures_.empty()) pictures_.front() = static_cast<unsigned char>(first_picture);
  ShowItems(before);
}

void ItemList::ShowItems(size_t before) {
  if (list_ == nullptr) return;
  // Nothing stays chosen. The view asks for the rows it shows; a list of the same length (a
  // refill) only needs drawing again, which is much cheaper than a new count for a long list.
  Select(0);
  if (captions_.size() == before) {
    InvalidateRect(list_, nullptr, FALSE);
  } else {
    SendMessageW(list_, LVM_SETITEMCOUNT, captions_.size(), 0);
  }
  SendMessageW(list_, LVM_ENSUREVISIBLE, 0, FALSE);
  FitColumn();
}

std::string ItemList::Caption(int item) const {
  if (item < 1 || item > item_count()) return std::string();
  return std::string(captions_[static_cast<size_t>(item - 1)]);
}

void ItemList::SetPictures(HBITMAP title_picture, HBITMAP item_picture) {
  title_picture_ = PicturePixels(title_picture);
  item_picture_ = PicturePixels(item_picture);
  if (list_ != nullptr) ApplyPictures();
}

void ItemList::LoadPictures(const std::wstring& title_path, const std::wstring& item_path) {
  auto load = [](const std::wstring& path) {
    return UniqueBitmap(static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                        LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  };
  const UniqueBitmap title = load(title_path);
  const UniqueBitmap item = load(item_path);
  SetPictures(title.get(), item.get());
}

int ItemList::SelectedItem() const {
  if (list_ == nullptr) return 0;
  const LRESULT index =
      SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  return index >= 0 ? static_cast<int>(index) + 1 : 0;
}

void ItemList::Select(int item) {
  if (list_ == nullptr) return;
  selecting_ = true;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  if (item >= 1 && item <= item_count()) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, item - 1, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list_, LVM_ENSUREVISIBLE, item - 1, FALSE);
  } else {
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
  }
  selecting_ = false;
}

LRESULT ItemList::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (header != nullptr && list_ != nullptr && header->hwndFrom == list_) {
        return OnListNotify(*header);
      }
      break;
    }
    case WM_SETFOCUS:
      if (list_ != nullptr) SetFocus(list_);
      return 0;
    case WM_SIZE:
      if (list_ != nullptr) {
        SetWindowPos(list_, nullptr, 0, 0, LOWORD(lp), HIWORD(lp), SWP_NOZORDER | SWP_NOACTIVATE);
        FitColumn();
      }
      return 0;
    case WM_DESTROY:
      list_ = nullptr;  // about to go with us; what it sends from now on is not ours to serve
      break;
    default:
      break;
  }
  return Window::HandleMessage(msg, wp, lp);
}

LRESULT ItemList::OnListNotify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      if (item.iItem < 0 || item.iItem >= item_count()) return 0;
      const size_t index = static_cast<size_t>(item.iItem);
      if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        // Captions are kept as UTF-8 and converted only for the rows the view shows.
        const std::string_view caption = captions_[index];
        const int length = caption.empty() ? 0
                                           : MultiByteToWideChar(CP_UTF8, 0, caption.data(),
                                                                 static_cast<int>(caption.size()),
                                                                 item.pszText, item.cchTextMax - 1);
        item.pszText[std::max(0, length)] = L'\0';
      }
      if ((item.mask & LVIF_IMAGE) != 0) {
        const int picture = pictures_[index];
        item.iImage = images_ && (picture == kTitlePicture || picture == kItemPicture)
                          ? picture - 1
                          : I_IMAGENONE;
      }
      return 0;
    }
    case LVN_ODFINDITEMW: {
      // Typing the first letters of a caption goes to the next item that begins with them.
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.lvfi.psz == nullptr) {
        return -1;
      }
      const int count = item_count();
      const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
      for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if ((find.lvfi.flags & LVFI_PARTIAL) != 0
                ? StartsWith(Widen(captions_[index]), find.lvfi.psz)
                : CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                                 Widen(captions_[index]).c_str(), -1, find.lvfi.psz,
                                 -1) == CSTR_EQUAL) {
          return index;
        }
      }
      return -1;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      const bool now_selected = (change.uChanged & LVIF_STATE) != 0 &&
                                (change.uNewState & LVIS_SELECTED) != 0 &&
                                (change.uOldState & LVIS_SELECTED) == 0;
      if (now_selected && change.iItem >= 0 && !selecting_) {
        // A press of a mouse button chose it: the click that ends the press is this choice.
        press_chose_ = GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0;
        Report(change.iItem + 1);
      }
      return 0;
    }
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (std::exchange(press_chose_, false)) return 0;
      if (click.iItem >= 0 && click.iItem < item_count()) Report(click.iItem + 1);
      return 0;
    }
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      press_chose_ = false;
      return 0;
    default:
      return 0;
  }
}

void ItemList::Report(int item) {
  if (on_click) on_click(item);
}

void ItemList::ApplyFont() {
  UniqueFont font = CreateScaledFont(scale_, ChineseUiFontFace(), kFontPoints);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);  // the font the view used until now goes only after it let go of it
}

void ItemList::ApplyPictures() {
  UniqueImageList images;
  if (title_picture_ || item_picture_) {
    const int size = SmallIconSize(scale_);
    images.reset(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0));
    if (images && !(AddPicture(images.get(), title_picture_, size) &&
                    AddPicture(images.get(), item_picture_, size))) {
      images.reset();
    }
  }
  SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
  images_ = std::move(images);
  InvalidateRect(list_, nullptr, TRUE);
}

void ItemList::FitColumn() {
  RECT client{};
  GetClientRect(list_, &client);
  // Setting the width it has already would still make the view draw itself again.
  const int width = client.right - client.left;
  if (SendMessageW(list_, LVM_GETCOLUMNWIDTH, 0, 0) == width) return;
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

}  // namespace vantro
