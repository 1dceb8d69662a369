#include "app/drop_window_win.h"

#include <algorithm>

#include "app/outline.h"
#include "app/shape_window_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/text_fields.h"
#include "data/wide_win.h"
#include "controls/picture_win.h"
#include "resource_ids.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroDropWindow";
constexpr wchar_t kWindowText[] = L"Vantro";
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT_PTR kDragTimer = 2;
constexpr UINT kFinishStartMessage = WM_APP + 1;
constexpr int kPictureId = 100;
constexpr int kExitButtonId = 101;
constexpr COLORREF kExitMask = RGB(0x11, 0x37, 0xDE);
constexpr COLORREF kBackColor = RGB(0x1E, 0x3C, 0x72);
constexpr char kAutoSortCaption[] = "自动分类";

// Design size and control places, in twips.
constexpr int kFormWidth = 1800, kFormHeight = 2040;
constexpr int kPictureLeft = 480, kPictureTop = 405, kPictureWidth = 1170, kPictureHeight = 1185;
constexpr int kOpBlackLeft = 240, kOpBlackTop = 450, kOpBlackWidth = 210, kOpBlackHeight = 405;
constexpr int kOpWhiteLeft = 240, kOpWhiteTop = 465, kOpWhiteWidth = 180, kOpWhiteHeight = 360;
constexpr int kCaptionBoxLeft = 525, kCaptionBoxTop = 1635, kCaptionBoxWidth = 1095,
              kCaptionBoxHeight = 225;
constexpr int kCaptionTop = 30, kCaptionHeight = 180;
constexpr int kFreeLeft = 540, kFreeTop = 90, kFreeWidth = 1080, kFreeHeight = 195;
constexpr int kExitLeft = 120, kExitTop = 1605;

bool PointIn(const RECT& r, POINT pt) {
  return PtInRect(&r, pt) != FALSE;
}

}  // namespace

DropWindow::DropWindow(std::filesystem::path program_folder)
    : program_folder_(std::move(program_folder)) {}

DropWindow::~DropWindow() = default;

int DropWindow::Px(double twips) const {
  return TwipsToPixels(twips, dpi_x_);
}

RECT DropWindow::TwipsRect(int left, int top, int width, int height) const {
  return RECT{TwipsToPixels(left, dpi_x_), TwipsToPixels(top, dpi_y_),
              TwipsToPixels(left + width, dpi_x_), TwipsToPixels(top + height, dpi_y_)};
}

RECT DropWindow::OperationLabelRect() const {
  return TwipsRect(kOpBlackLeft, kOpBlackTop, kOpBlackWidth, kOpBlackHeight);
}
RECT DropWindow::CaptionBoxRect() const {
  return TwipsRect(kCaptionBoxLeft, kCaptionBoxTop, kCaptionBoxWidth, kCaptionBoxHeight);
}
RECT DropWindow::FreeSpaceLabelRect() const {
  return TwipsRect(kFreeLeft, kFreeTop, kFreeWidth, kFreeHeight);
}

std::string DropWindow::ReadSetting(std::string_view section, std::string_view key) const {
  return ReadIniValue(section, key, SettingsFile());
}

bool DropWindow::Start() {
  {
    WindowDc screen(nullptr);
    dpi_x_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpi_y_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  // Steps 1-2: everything start-up takes from the settings file. A key that is missing or
  // malformed gets its built-in value; nothing is written back.
  const StartupSettings s = ReadStartupSettings(
      [this](std::string_view section, std::string_view key) { return ReadSetting(section, key); });
  free_space_drive_ = s.view_free_space_drive;
  current_folder_id_ = s.folder_id;

  if (!CreateWindowObject(kClassName, WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                          Px(kFormWidth), TwipsToPixels(kFormHeight, dpi_y_), nullptr, nullptr,
                          CS_DBLCLKS)) {
    return false;
  }
  SetWindowTextW(hwnd(), kWindowText);

  // Step 3 is implicit: everything below works in pixels.
  // Step 4: background picture.
  LoadBackground(s.skin_picture);
  // Step 5: outline. Without a usable outline the window stays a plain rectangle of its design
  // size; with one it takes the outline's extent.
  ShapeFromOutline(s.skin_file);
  RECT wr{};
  GetWindowRect(hwnd(), &wr);
  PlaceWindow(s, wr.right - wr.left, wr.bottom - wr.top);

  // Steps 6-8 (drops, the picture) and 13 (hotkeys) need the shell, the picture library and the
  // common controls, which take a while to load. They run, in their order, as the first message
  // after the window shows (FinishStart): the window appears at once. No drop and no hotkey can
  // arrive before the message loop runs anyway.
  CreateControls();
  picture_name_ = s.picture;
  PostMessageW(hwnd(), kFinishStartMessage, 0, 0);

  // Step 9: translucency. A stored opacity outside 0..255 keeps the window opaque.
  if (s.window_alpha_view && s.alpha.has_value()) {
    SetWindowLongW(hwnd(), GWL_EXSTYLE, GetWindowLongW(hwnd(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd(), 0, *s.alpha, LWA_ALPHA);
  }

  // Step 10: the caption starts at 600 twips in its box and moves 10 twips every ScrollSpeed
  // ms. The timer ticks once per screen pixel of that travel, so the caption moves at that
  // speed without waking the program for steps too small to show.
  caption_left_twips_ = 600;
  scroll_step_twips_ = std::max(10.0, PixelsToTwips(1, dpi_x_));
  SetTimer(
      hwnd(), kScrollTimer,
      static_cast<UINT>(std::clamp(s.scroll_speed_ms * scroll_step_twips_ / 10.0, 1.0, 65535.0)),
      nullptr);

  // Step 11: the free-space label (filled by the status display).

  // Step 12: the current folder.
  ReadCurrentFolder();

  // Step 14: the current operation.
  SetOperation(s.operation);

  // Step 15: topmost, and show.
  if (s.always_on_top) {
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd());
  return true;
}

void DropWindow::FinishStart() {
  // Steps 6-7: accept dropped files and put the drop handling into the window's chain.
  AcceptDrops();
  // Step 8: the animated picture.
  LoadPicture(picture_name_);
  // Step 13: hotkeys, in front of the drop handling.
  RegisterHotKeys();
}

void DropWindow::LoadBackground(const std::string& skin_picture) {
  if (skin_picture != "default" && !skin_picture.empty()) {
    const auto file = program_folder_ / "Skin" / PathFromUtf8(skin_picture);
    if (auto picture = DecodePictureFile(file.wstring()); picture && !picture->frames.empty()) {
      background_ = std::move(picture->frames.front().bitmap);
      background_has_alpha_ = true;
      background_size_ = {picture->width, picture->height};
      return;
    }
  }
  background_.reset(
      static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_BACKGROUND),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  background_has_alpha_ = false;
  BITMAP bm{};
  if (background_ && GetObjectW(background_.get(), sizeof bm, &bm)) {
    background_size_ = {bm.bmWidth, bm.bmHeight};
  }
}

bool DropWindow::ShapeFromOutline(const std::string& skin_file) {
  if (skin_file.empty()) return false;
  return ShapeWindow(hwnd(), program_folder_ / "Skin" / PathFromUtf8(skin_file));
}

void DropWindow::PlaceWindow(const StartupSettings& s, int width, int height) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Without a stored place the window starts near the top right corner of the work area.
  int x = s.left_twips ? TwipsToPixels(*s.left_twips, dpi_x_) : work.right - width - 40;
  int y = s.top_twips ? TwipsToPixels(*s.top_twips, dpi_y_) : work.top + 80;
  // A place that lies wholly off every screen (a monitor that is gone) is brought back.
  const RECT wanted{x, y, x + width, y + height};
  if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) == nullptr) {
    x = std::clamp(x, static_cast<int>(work.left), static_cast<int>(work.right) - width);
    y = std::clamp(y, static_cast<int>(work.top), static_cast<int>(work.bottom) - height);
  }
  SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DropWindow::CreateControls() {
  picture_.Create(hwnd(), Px(kPictureLeft), TwipsToPixels(kPictureTop, dpi_y_), Px(kPictureWidth),
                  TwipsToPixels(kPictureHeight, dpi_y_), kPictureId);
  exit_picture_.reset(static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_EXIT),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  exit_button_.Create(hwnd(), Px(kExitLeft), TwipsToPixels(kExitTop, dpi_y_), kExitButtonId);
  exit_button_.SetPicture(exit_picture_.get(), kExitMask);
  exit_button_.on_click = [this] { Exit(); };

  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(9, dpi_y_, 72);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  wcscpy(lf.lfFaceName, L"宋体");
  label_font_.reset(CreateFontIndirectW(&lf));
  lf.lfWeight = FW_NORMAL;
  caption_font_.reset(CreateFontIndirectW(&lf));
}

void DropWindow::LoadPicture(const std::string& picture) {
  const auto file = program_folder_ / "Skin" / "MainPicture" / PathFromUtf8(picture);
  if (picture.empty() || !picture_.LoadFile(file.wstring())) {
    picture_.LoadResource(IDR_DEFAULT_PICTURE);
  }
  picture_.SetAnimate(true);
  picture_.SetTransparent(true);
  picture_.SetStretch(false);
  picture_.Show();
}

void DropWindow::ReadCurrentFolder() {
  if (current_folder_id_ == 0) {
    SetCaption(kAutoSortCaption);
    current_folder_path_.clear();
    return;
  }
  SelectFolder(current_folder_id_);
}

void DropWindow::SelectAutoSort() {
  current_folder_id_ = 0;
  SetCaption(kAutoSortCaption);
}

void DropWindow::SelectFolder(int k) {
  const auto record = k > 0 ? ReadFolderRecord(program_folder_, k) : std::nullopt;
  if (!record) {
    SelectAutoSort();
    return;
  }
  current_folder_id_ = static_cast<int16_t>(k);
  SetCaption(StripStars(record->FolderName));
  current_folder_path_ = StripStars(record->FolderPath);
}

void DropWindow::SetOperation(Operation op) {
  operation_ = op;
  if (hwnd() != nullptr) {
    const RECT r = OperationLabelRect();
    InvalidateRect(hwnd(), &r, FALSE);
  }
}

void DropWindow::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  caption_width_px_ = -1;
  if (hwnd() != nullptr) {
    const RECT r = CaptionBoxRect();
    InvalidateRect(hwnd(), &r, FALSE);
  }
}

int DropWindow::CaptionWidthPx() {
  if (caption_width_px_ < 0) {
    WindowDc dc(hwnd());
    SelectGuard font(dc.get(), caption_font_.get());
    const std::wstring w = Widen(caption_);
    SIZE text{};
    GetTextExtentPoint32W(dc.get(), w.c_str(), static_cast<int>(w.size()), &text);
    caption_width_px_ = text.cx;
  }
  return caption_width_px_;
}

void DropWindow::ScrollCaption() {
  // The caption runs from right to left through its box and re-enters at the right edge.
  const int before = Px(caption_left_twips_);
  if (caption_left_twips_ <= -PixelsToTwips(CaptionWidthPx(), dpi_x_)) {
    caption_left_twips_ = kCaptionBoxWidth;
  }
  caption_left_twips_ -= scroll_step_twips_;
  if (Px(caption_left_twips_) == before) return;
  const RECT r = CaptionBoxRect();
  InvalidateRect(hwnd(), &r, FALSE);
}

void DropWindow::PaintBackground(HDC dc) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  UniqueBrush back(CreateSolidBrush(kBackColor));
  FillRect(dc, &client, back.get());
  if (!background_) return;
  UniqueMemDc mem(CreateCompatibleDC(dc));
  SelectGuard select(mem.get(), background_.get());
  if (background_has_alpha_) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, 0, 0, background_size_.cx, background_size_.cy, mem.get(), 0, 0,
                  background_size_.cx, background_size_.cy, blend);
  } else {
    BitBlt(dc, 0, 0, background_size_.cx, background_size_.cy, mem.get(), 0, 0, SRCCOPY);
  }
}

void DropWindow::PaintOperationLabels(HDC dc) {
  // The two labels are one caption drawn twice: black, and white bold one pixel lower. The
  // boxes are narrow, so the characters stand one above the other.
  const std::wstring text = Widen(OperationCaption(operation_));
  SelectGuard font(dc, label_font_.get());
  SetBkMode(dc, TRANSPARENT);
  auto draw = [&](RECT box, COLORREF color) {
    SetTextColor(dc, color);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    int y = box.top;
    for (wchar_t ch : text) {
      RECT line{box.left, y, box.right + 4, y + tm.tmHeight};
      DrawTextW(dc, &ch, 1, &line, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE);
      y += tm.tmHeight;
    }
  };
  draw(OperationLabelRect(), RGB(0, 0, 0));
  draw(TwipsRect(kOpWhiteLeft, kOpWhiteTop, kOpWhiteWidth, kOpWhiteHeight), RGB(255, 255, 255));
}

void DropWindow::PaintCaption(HDC dc) {
  const RECT box = CaptionBoxRect();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  SelectGuard font(dc, caption_font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const std::wstring text = Widen(caption_);
  const int x = box.left + Px(caption_left_twips_);
  const int top = box.top + TwipsToPixels(kCaptionTop, dpi_y_);
  RECT line{x, top, x + 2000, top + TwipsToPixels(kCaptionHeight, dpi_y_) + 4};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
  RestoreDC(dc, saved);
}

void DropWindow::Paint(HDC dc, const RECT& client, const RECT& dirty) {
  HDC buffer = back_buffer_.Get(dc, client.right, client.bottom);
  IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
  PaintBackground(buffer);
  PaintOperationLabels(buffer);
  PaintCaption(buffer);
  BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer,
         dirty.left, dirty.top, SRCCOPY);
}

bool DropWindow::OnMouseDown(POINT pt, int button) {
  // A press on a label belongs to that label; everywhere else it drags the window.
  if (PointIn(OperationLabelRect(), pt) || PointIn(CaptionBoxRect(), pt) ||
      PointIn(FreeSpaceLabelRect(), pt)) {
    return false;
  }
  // The window follows the mouse until the button is released, as if its caption bar had been
  // grabbed. Tracked here rather than through the system's move loop, which not every system
  // runs for a window without a caption; the cursor and the button are polled too, since a
  // system may take the capture away from a window that moves under the cursor.
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT wr{};
  GetWindowRect(hwnd(), &wr);
  drag_offset_ = POINT{cursor.x - wr.left, cursor.y - wr.top};
  drag_button_ = button;
  dragging_ = true;
  SetCapture(hwnd());
  SetTimer(hwnd(), kDragTimer, 15, nullptr);
  return true;
}

void DropWindow::DragTo() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT wr{};
  GetWindowRect(hwnd(), &wr);
  if (cursor.x - drag_offset_.x == wr.left && cursor.y - drag_offset_.y == wr.top) return;
  SetWindowPos(hwnd(), nullptr, cursor.x - drag_offset_.x, cursor.y - drag_offset_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DropWindow::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  KillTimer(hwnd(), kDragTimer);
  if (GetCapture() == hwnd()) ReleaseCapture();
}

LRESULT DropWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PaintScope paint(hwnd());
      RECT client{};
      GetClientRect(hwnd(), &client);
      Paint(paint.dc(), client, paint.rect());
      return 0;
    }
    case WM_PRINTCLIENT:
      // Child controls with transparent parts ask for the background under them.
      PaintBackground(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case kFinishStartMessage:
      FinishStart();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnMouseDown(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))},
                  msg == WM_LBUTTONDOWN   ? VK_LBUTTON
                  : msg == WM_RBUTTONDOWN ? VK_RBUTTON
                                          : VK_MBUTTON);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) DragTo();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (dragging_) {
        DragTo();
        EndDrag();
      }
      return 0;
    case WM_TIMER:
      if (wp == kScrollTimer) {
        ScrollCaption();
        return 0;
      }
      if (wp == kDragTimer) {
        if (dragging_) DragTo();
        if (dragging_ && (GetAsyncKeyState(drag_button_) & 0x8000) == 0) {
          DragTo();
          EndDrag();
        }
        return 0;
      }
      break;
    case WM_DESTROY:
      KillTimer(hwnd(), kScrollTimer);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace vantro
