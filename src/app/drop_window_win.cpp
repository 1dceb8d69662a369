#include "app/drop_window_win.h"

#include <algorithm>
#include <utility>

#include "app/explorer_win.h"
#include "app/favorites_win.h"
#include "drop/free_space.h"
#include "drop/free_space_win.h"
#include "app/menus.h"
#include "app/menus_win.h"
#include "controls/outline.h"
#include "app/scroll_caption.h"
#include "drop/undo_runner_win.h"
#include "controls/gui_counts_win.h"
#include "controls/shape_window_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/text_fields.h"
#include "data/wide_win.h"
#include "hotkeys/hotkey_capture.h"
#include "controls/message_box_win.h"
#include "controls/picture_win.h"
#include "resource_ids.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroDropWindow";
constexpr wchar_t kWindowText[] = L"Vantro";
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kFinishStartMessage = WM_APP + 1;
constexpr UINT kSettingsClosedMessage = WM_APP + 2;
// WM_APP + 3 and WM_APP + 4: the drag messages (DropWindow::kDragDropMessage, kDragEndedMessage).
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
constexpr int kExitLeft = 120, kExitTop = 1605, kExitSize = 330;
// The built-in background is drawn at twice the design size: sharp at 200 %, cleanly reduced
// below it and gently enlarged above it, at a fraction of the size of a 3x picture in the exe.
constexpr int kBuiltInArtScale = 2;

bool PointIn(const RECT& r, POINT pt) {
  return PtInRect(&r, pt) != FALSE;
}

}  // namespace

DropWindow::DropWindow(std::filesystem::path program_folder)
    : program_folder_(std::move(program_folder)) {}

DropWindow::~DropWindow() = default;

RECT DropWindow::TwipsRect(int left, int top, int width, int height) const {
  const ScaledRect r = scale_.TwRect(left, top, width, height);
  return RECT{r.left, r.top, r.right, r.bottom};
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
  // Stored places are in twips at the desktop's one DPI; the window itself takes the DPI of the
  // monitor it lands on.
  desktop_dpi_ = SystemDpi();
  scale_ = Scale(desktop_dpi_);
  // Everything start-up takes from the settings file. A key that is missing or
  // malformed gets its built-in value; nothing is written back.
  const StartupSettings s = ReadStartupSettings(
      [this](std::string_view section, std::string_view key) { return ReadSetting(section, key); });
  free_space_drive_ = s.view_free_space_drive;
  current_folder_id_ = s.folder_id;
  scroll_speed_ms_ = s.scroll_speed_ms;

  if (!CreateWindowObject(kClassName, WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                          scale_.Tw(kFormWidth), scale_.Tw(kFormHeight), nullptr, nullptr,
                          CS_DBLCLKS | CS_OWNDC)) {
    return false;
  }
  SetWindowTextW(hwnd(), kWindowText);
  CreateControls();

  // Pixels throughout; the background picture and the outline, laid out at the
  // monitor's scale. Without a usable outline the window stays a plain rectangle of its design
  // size; with one it takes the outline's extent.
  LoadBackground(s.skin_picture);
  LoadOutline(s.skin_file);
  PlaceWindow(s);
  Layout(WindowScale(hwnd()));
  PlaceWindow(s);  // again, should the layout have changed the window's size

  // Drops, the picture and the hotkeys need the shell, the picture library and the
  // common controls, which take a while to load. They run, in their order, as the first message
  // after the window shows (FinishStart): the window appears at once. No drop and no hotkey can
  // arrive before the message loop runs anyway.
  picture_name_ = s.picture;
  PostMessageW(hwnd(), kFinishStartMessage, 0, 0);

  // The look (translucency, the caption timer, topmost), by the function
  // that applies it again when the settings center changes it. The caption starts at 600 twips
  // in its box.
  caption_left_twips_ = kCaptionStartTwips;
  ApplyLook(s);

  // The free-space label, computed once.
  {
    const std::string drive =
        FreeSpaceDrive(free_space_drive_, PathToUtf8(program_folder_), /*for_click=*/false);
    free_space_text_ = FreeSpaceLabelText(drive, DiskFreeBytes(drive));
  }

  // The current folder.
  ReadCurrentFolder();

  // The current operation.
  SetOperation(s.operation);

  // Show (topmost as the look says).
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd());
  return true;
}

void DropWindow::ApplyLook() {
  if (hwnd() == nullptr) return;
  ApplyLook(ReadStartupSettings([this](std::string_view section, std::string_view key) {
    return ReadSetting(section, key);
  }));
}

void DropWindow::ApplyLook(const StartupSettings& s) {
  // Translucency. A stored opacity outside 1..255 keeps the window opaque.
  const LONG style = GetWindowLongW(hwnd(), GWL_EXSTYLE);
  if (s.window_alpha_view && s.alpha.has_value()) {
    SetWindowLongW(hwnd(), GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd(), 0, *s.alpha, LWA_ALPHA);
  } else if ((style & WS_EX_LAYERED) != 0) {
    SetWindowLongW(hwnd(), GWL_EXSTYLE, style & ~WS_EX_LAYERED);
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  // The caption timer's interval.
  scroll_speed_ms_ = s.scroll_speed_ms;
  StartCaptionTimer();
  // Topmost, or back among the other windows.
  SetWindowPos(hwnd(), s.always_on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void DropWindow::StartCaptionTimer() {
  if (hwnd() == nullptr) return;
  // The caption moves 10 twips every ScrollSpeed ms (and is drawn again only when that makes a
  // whole pixel). A speed of 0 stops it: the caption stands still.
  if (scroll_speed_ms_ <= 0) {
    KillWindowTimer(hwnd(), kScrollTimer);
    return;
  }
  // The timer wakes once per screen pixel of travel (1.5 steps at 96 DPI, one at 144) and
  // takes the steps that are due by then, so nothing runs for a step too small to show.
  const double steps_per_pixel = std::max(1.0, scale_.ToTwips(1) / kCaptionStepTwips);
  caption_steps_per_tick_ = steps_per_pixel;
  SetWindowTimer(
      hwnd(), kScrollTimer,
      static_cast<UINT>(std::clamp(scroll_speed_ms_ * steps_per_pixel, 1.0, 2147483647.0)));
}

void DropWindow::Layout(const Scale& scale) {
  scale_ = scale;
  if (outline_.empty() || !ShapeWindow(hwnd(), ScaleOutline(outline_, scale_))) {
    SetWindowRgn(hwnd(), nullptr, TRUE);
    SetWindowPos(hwnd(), nullptr, 0, 0, scale_.Tw(kFormWidth), scale_.Tw(kFormHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ScaleBackground();

  const RECT pic = TwipsRect(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
  picture_.SetScale(scale_.factor());
  picture_.Place(pic.left, pic.top, pic.right - pic.left, pic.bottom - pic.top);
  exit_button_.SetCellSize(scale_.Tw(kExitSize), scale_.Tw(kExitSize));
  SetWindowPos(exit_button_.hwnd(), nullptr, scale_.Tw(kExitLeft), scale_.Tw(kExitTop), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  label_font_ = CreateScaledFont(scale_, L"宋体", 9, FW_BOLD);
  caption_font_ = CreateScaledFont(scale_, L"宋体", 9, FW_NORMAL);
  caption_width_px_ = -1;
  caption_text_.reset();
  caption_back_.reset();
  StartCaptionTimer();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void DropWindow::FinishStart() {
  // Accept dropped files and put the drop handling into the window's chain.
  AcceptDrops();
  // The animated picture.
  LoadPicture(picture_name_);
  // Hotkeys, in front of the drop handling.
  RegisterHotKeys();
}

void DropWindow::LoadBackground(const std::string& skin_picture) {
  if (skin_picture != "default" && !skin_picture.empty()) {
    const auto file = program_folder_ / "Skin" / PathFromUtf8(skin_picture);
    if (auto picture = DecodePictureFile(file.wstring()); picture && !picture->frames.empty()) {
      if (auto pixels = BitmapPixels(picture->frames.front().bitmap.get())) {
        background_design_ = {picture->width, picture->height};
        background_source_ = std::move(*pixels);
        return;
      }
    }
  }
  UniqueBitmap built_in(
      static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_BACKGROUND),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (auto pixels = BitmapPixels(built_in.get())) {
    background_design_ = {pixels->width / kBuiltInArtScale, pixels->height / kBuiltInArtScale};
    background_source_ = std::move(*pixels);
  }
}

void DropWindow::ScaleBackground() {
  background_.reset();
  if (background_source_.bgra.empty()) return;
  background_size_ = {std::max(1, scale_.Px(background_design_.cx)),
                      std::max(1, scale_.Px(background_design_.cy))};
  background_ = ScaledDib(background_source_, background_size_.cx, background_size_.cy);
}

void DropWindow::LoadOutline(const std::string& skin_file) {
  outline_.clear();
  if (skin_file.empty()) return;
  if (auto points = ReadOutlineFile(program_folder_ / "Skin" / PathFromUtf8(skin_file))) {
    outline_ = std::move(*points);
  }
}

void DropWindow::PlaceWindow(const StartupSettings& s) {
  RECT wr{};
  GetWindowRect(hwnd(), &wr);
  const int width = wr.right - wr.left;
  const int height = wr.bottom - wr.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Without a stored place the window starts near the top right corner of the work area.
  int x = s.left_twips ? TwipsToPixels(*s.left_twips, desktop_dpi_)
                       : work.right - width - scale_.Px(40);
  int y = s.top_twips ? TwipsToPixels(*s.top_twips, desktop_dpi_) : work.top + scale_.Px(80);
  // A place that lies wholly off every screen (a monitor that is gone) is brought back.
  const RECT wanted{x, y, x + width, y + height};
  if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) == nullptr) {
    x = std::clamp(x, static_cast<int>(work.left), static_cast<int>(work.right) - width);
    y = std::clamp(y, static_cast<int>(work.top), static_cast<int>(work.bottom) - height);
  }
  SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DropWindow::CreateControls() {
  // Created at the design place; Layout places and sizes them for the display.
  picture_.Create(hwnd(), 0, 0, 1, 1, kPictureId);
  picture_.on_click = [this] { ShowMainMenu(); };
  main_menu_.on_choose = [this](int index) { OnMainMenu(index); };
  operation_menu_.on_choose = [this](int index) { OnOperationMenu(index); };
  UniqueBitmap exit_picture(static_cast<HBITMAP>(LoadImageW(
      ModuleInstance(), MAKEINTRESOURCEW(IDB_EXIT), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  exit_button_.Create(hwnd(), 0, 0, kExitButtonId);
  exit_button_.SetPicture(exit_picture.get(), kExitMask, 1, 1);
  exit_button_.on_click = [this] { Exit(); };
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

bool DropWindow::ApplyPicture(const std::string& name) {
  // The three properties keep what start-up gave them.
  const auto file = program_folder_ / "Skin" / "MainPicture" / PathFromUtf8(name);
  if (name.empty() || !picture_.LoadFile(file.wstring())) return false;
  picture_name_ = name;
  picture_.Show();
  return true;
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
  caption_text_.reset();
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
  const int before = scale_.Tw(caption_left_twips_);
  const auto width = static_cast<float>(scale_.ToTwips(CaptionWidthPx()));
  caption_steps_due_ += caption_steps_per_tick_;
  for (; caption_steps_due_ >= 1; caption_steps_due_ -= 1) {
    caption_left_twips_ =
        ScrollCaptionStep(caption_left_twips_, width, static_cast<float>(kCaptionBoxWidth));
  }
  if (scale_.Tw(caption_left_twips_) == before) return;
  // Straight to the screen: one small picture put together, no repaint of the window.
  WindowDc dc(hwnd());
  PaintCaption(dc.get());
}

void DropWindow::PaintBackground(HDC dc) {
  // Only the part that is drawn again: a caption tick repaints its own strip and nothing else.
  RECT area{};
  if (GetClipBox(dc, &area) == NULLREGION || IsRectEmpty(&area)) GetClientRect(hwnd(), &area);
  UniqueBrush back(CreateSolidBrush(kBackColor));
  FillRect(dc, &area, back.get());
  if (!background_) return;
  RECT picture{0, 0, background_size_.cx, background_size_.cy};
  RECT part{};
  if (!IntersectRect(&part, &area, &picture)) return;
  UniqueMemDc mem(CreateCompatibleDC(dc));
  SelectGuard select(mem.get(), background_.get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, mem.get(),
                part.left, part.top, part.right - part.left, part.bottom - part.top, blend);
}

void DropWindow::PaintFreeSpace(HDC dc) {
  // White bold text, centred in its strip.
  RECT box = FreeSpaceLabelRect();
  const std::wstring text = Widen(free_space_text_);
  SelectGuard font(dc, label_font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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

void DropWindow::PrepareCaption(HDC compatible) {
  const RECT box = CaptionBoxRect();
  const int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  if (!caption_back_) {
    // What the window shows under the box, at the current scale.
    caption_back_.reset(compatible, UniqueBitmap(CreateCompatibleBitmap(compatible, w, h)));
    if (!caption_back_) return;
    const DcStateGuard state(caption_back_.dc());
    SetViewportOrgEx(caption_back_.dc(), -box.left, -box.top, nullptr);
    PaintBackground(caption_back_.dc());
  }
  if (!caption_text_) {
    // White on black, then the lightness becomes the alpha of black text.
    const std::wstring text = Widen(caption_);
    const int tw = std::max(1, CaptionWidthPx() + 2);
    const int th = scale_.Tw(kCaptionHeight) + scale_.Px(4);
    void* bits = nullptr;
    UniqueBitmap dib = CreateDib32(tw, th, &bits);
    if (!dib || bits == nullptr) return;
    caption_text_.reset(compatible, std::move(dib));
    {
      const DcStateGuard state(caption_text_.dc());
      SelectObject(caption_text_.dc(), caption_font_.get());
      SetBkMode(caption_text_.dc(), TRANSPARENT);
      SetTextColor(caption_text_.dc(), RGB(255, 255, 255));
      RECT line{0, 0, tw, th};
      DrawTextW(caption_text_.dc(), text.c_str(), static_cast<int>(text.size()), &line,
                DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
      GdiFlush();
    }
    auto* px = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < static_cast<size_t>(tw) * th; ++i) {
      const uint32_t p = px[i];
      const uint32_t a = std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
      px[i] = a << 24;
    }
    caption_text_size_ = {tw, th};
  }
}

void DropWindow::PaintCaption(HDC dc) {
  // The box's background, the caption over it where it stands now, and the whole box to dc.
  PrepareCaption(dc);
  if (!caption_back_) return;
  const RECT box = CaptionBoxRect();
  const int w = box.right - box.left, h = box.bottom - box.top;
  HDC strip = caption_strip_.Get(dc, w, h);
  BitBlt(strip, 0, 0, w, h, caption_back_.dc(), 0, 0, SRCCOPY);
  if (caption_text_) {
    const int x = scale_.Tw(caption_left_twips_);
    const int y = scale_.Tw(kCaptionTop);
    const int from = std::max(0, -x);
    const int to = std::min<int>(caption_text_size_.cx, w - x);
    const int rows = std::min<int>(caption_text_size_.cy, h - y);
    if (to > from && rows > 0) {
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      GdiAlphaBlend(strip, x + from, y, to - from, rows, caption_text_.dc(), from, 0, to - from,
                    rows, blend);
    }
  }
  BitBlt(dc, box.left, box.top, w, h, strip, 0, 0, SRCCOPY);
}

void DropWindow::Paint(HDC dc, const RECT& client, const RECT& dirty) {
  HDC buffer = back_buffer_.Get(dc, client.right, client.bottom);
  IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
  PaintBackground(buffer);
  RECT part{};
  const RECT op = OperationLabelRect(), caption = CaptionBoxRect(), free = FreeSpaceLabelRect();
  if (IntersectRect(&part, &dirty, &op)) PaintOperationLabels(buffer);
  if (IntersectRect(&part, &dirty, &caption)) PaintCaption(buffer);
  if (IntersectRect(&part, &dirty, &free)) PaintFreeSpace(buffer);
  BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer,
         dirty.left, dirty.top, SRCCOPY);
}

bool DropWindow::OnMouseDown(POINT pt, int button) {
  // A press on a label belongs to that label (a left click acts on release); everywhere else
  // it drags the window.
  const int label = PointIn(OperationLabelRect(), pt)   ? 1
                    : PointIn(CaptionBoxRect(), pt)     ? 2
                    : PointIn(FreeSpaceLabelRect(), pt) ? 3
                                                        : 0;
  if (label != 0) {
    pressed_label_ = button == VK_LBUTTON ? label : 0;
    if (pressed_label_ != 0) SetCapture(hwnd());  // the release belongs to the label too
    return false;
  }
  drag_.Begin(hwnd(), button);
  return true;
}

void DropWindow::OnLabelClick(POINT pt) {
  const int pressed = std::exchange(pressed_label_, 0);
  if (pressed == 1 && PointIn(OperationLabelRect(), pt)) {
    ShowOperationMenu();
  } else if (pressed == 2 && PointIn(CaptionBoxRect(), pt)) {
    // Creates the folder when needed and opens it; nothing while auto sort is the target.
    OpenCurrentFolder(caption_, current_folder_path_, PathToUtf8(program_folder_));
  } else if (pressed == 3 && PointIn(FreeSpaceLabelRect(), pt)) {
    OpenInExplorer(FreeSpaceDrive(free_space_drive_, PathToUtf8(program_folder_),
                                  /*for_click=*/true));
  }
}

void DropWindow::RegisterHotKeys() {
  hotkeys_.Attach(hwnd());
  // Each key is read just before its hotkey is registered.
  static constexpr std::string_view kKeys[] = {"Copy", "Move", "Del", "AutoSort"};
  for (int i = 0; i < 4; ++i) {
    const std::string text = ReadSetting("HotKey", kKeys[i]);
    const bool refused = !hotkeys_.Register({{kCopyHotKeyId + i, text}}).empty();
    if (i < 3) operation_hotkeys_[i] = refused ? std::string() : text;
  }
  const std::string undo = ReadSetting("HotKey", "Undo");
  operation_hotkeys_[3] = hotkeys_.Register({{kUndoHotKeyId, undo}}).empty() ? undo : "";
  std::vector<HotKeyBinding> folders;
  const std::vector<FolderRecord> records = ReadAllFolderRecords(program_folder_);
  for (size_t k = 1; k <= records.size(); ++k) {
    // Only a hotkey in the form the settings center stores: a broken folder file must not
    // take plain keys (Esc, Enter, letters) from every program.
    std::string text = StripStars(records[k - 1].FolderHotKey);
    if (!IsStoredHotKeyText(text)) text.clear();
    folders.push_back({FolderHotKeyId(static_cast<int>(k)), std::move(text)});
  }
  hotkeys_.Register(folders);
}

std::vector<int> DropWindow::RegisterOperationHotKeys() {
  std::vector<int> clashes;
  if (!hotkeys_.active()) return clashes;
  static constexpr std::string_view kKeys[] = {"Copy", "Move", "Del", "Undo"};
  for (int i = 0; i < 4; ++i) {
    const int id = i < 3 ? kCopyHotKeyId + i : kUndoHotKeyId;
    const std::string text = ReadSetting("HotKey", kKeys[i]);
    if (text == operation_hotkeys_[i]) continue;  // registered with it already
    if (hotkeys_.Register({{id, text}}).empty()) {
      operation_hotkeys_[i] = text;
      continue;
    }
    // Another program holds the new combination: the old one stays in use, and stays stored, so
    // that the next start does not try the taken one again.
    clashes.push_back(id);
    if (!hotkeys_.Register({{id, operation_hotkeys_[i]}}).empty()) operation_hotkeys_[i].clear();
    WriteIniValue("HotKey", kKeys[i], operation_hotkeys_[i], SettingsFile());
  }
  return clashes;
}

void DropWindow::ReleaseHotKeys() {
  hotkeys_.ReleaseAll();
}

void DropWindow::OnHotKey(int id) {
  switch (id) {
    case kCopyHotKeyId:
      SetOperation(Operation::kCopy);
      break;
    case kMoveHotKeyId:
      SetOperation(Operation::kMove);
      break;
    case kDeleteHotKeyId:
      SetOperation(Operation::kDelete);
      break;
    case kAutoSortHotKeyId:
      SelectAutoSort();
      break;
    case kUndoHotKeyId:
      Undo();
      break;
    default:
      // The record is read afresh; one that is gone selects auto sort.
      if (id > kAutoSortHotKeyId) SelectFolder(id - kAutoSortHotKeyId);
      break;
  }
}

void DropWindow::ShowMainMenu() {
  LoadMenu(
      main_menu_, MainMenuEntries(),
      [this](auto section, auto key) { return ReadSetting(section, key); }, hwnd());
  main_menu_.SetItemEnabled(kUndoMenuIndex, HasUndo(program_folder_));
  main_menu_.PopUp(hwnd());
}

void DropWindow::ShowOperationMenu() {
  LoadMenu(
      operation_menu_, OperationMenuEntries(),
      [this](auto section, auto key) { return ReadSetting(section, key); }, hwnd());
  operation_menu_.PopUp(hwnd());
}

void DropWindow::OnMainMenu(int index) {
  const std::string folder = PathToUtf8(program_folder_);
  switch (MainMenuActionAt(index)) {
    case MainMenuAction::kAbout:
      ShowAboutMessage(hwnd());
      break;
    case MainMenuAction::kThanks:
      ShowThanksMessage(hwnd());
      break;
    case MainMenuAction::kBackupFavorites:
      BackupFavorites(hwnd(), folder);
      break;
    case MainMenuAction::kRestoreFavorites:
      RestoreFavorites(hwnd(), folder);
      break;
    case MainMenuAction::kSettings:
      OpenSettings();
      break;
    case MainMenuAction::kExit:
      Exit();
      break;
    case MainMenuAction::kUndo:
      Undo();
      break;
    case MainMenuAction::kNone:
      break;
  }
}

void DropWindow::Undo() {
  UndoLastDrop(hwnd(), program_folder_);
}

void DropWindow::OpenSettings() {
  if (settings_ != nullptr && settings_->hwnd() != nullptr) {
    SetForegroundWindow(settings_->hwnd());
    return;
  }
  settings_ = std::make_unique<SettingsWindow>(*this);
  if (!settings_->Open()) {
    settings_.reset();
    EnableWindow(hwnd(), TRUE);
  }
}

void DropWindow::SettingsClosed() {
  // Let go of the settings center once its own message has returned.
  if (hwnd() != nullptr) PostMessageW(hwnd(), kSettingsClosedMessage, 0, 0);
}

void DropWindow::ShowAbout(HWND owner) {
  ShowAboutMessage(owner);
}

void DropWindow::ShowThanks(HWND owner) {
  ShowThanksMessage(owner);
}

void DropWindow::OnOperationMenu(int index) {
  switch (OperationMenuActionAt(index)) {
    case OperationMenuAction::kCopy:
      SetOperation(Operation::kCopy);
      break;
    case OperationMenuAction::kMove:
      SetOperation(Operation::kMove);
      break;
    case OperationMenuAction::kDelete:
      SetOperation(Operation::kDelete);
      break;
    case OperationMenuAction::kEncryptedCopy:
      ShowMessage(hwnd(), kEncryptedCopyText, kEncryptedCopyTitle, MB_OK | MB_ICONINFORMATION);
      break;
    case OperationMenuAction::kEncryptedMove:
      ShowMessage(hwnd(), kEncryptedMoveText, kEncryptedMoveTitle, MB_OK | MB_ICONINFORMATION);
      break;
    case OperationMenuAction::kNone:
      break;
  }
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
    case kSettingsClosedMessage:
      if (settings_ != nullptr && settings_->hwnd() == nullptr) settings_.reset();
      return 0;
    case WM_DROPFILES:
      OnDropFilesMessage(reinterpret_cast<HDROP>(wp));
      return 0;
    case kDragDropMessage:
      DropDragged();
      return 0;
    case kDragEndedMessage:
      OnDragEnded(wp);
      return 0;
    case WM_HOTKEY:
      // Only while the hotkeys are registered; the system's own identifiers are negative.
      if (hotkeys_.active()) OnHotKey(static_cast<int>(wp));
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another scale: the system's suggested place, our own size.
      Layout(Scale(ApplyDpiChange(hwnd(), wp, lp)));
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
      drag_.Handle(msg, wp);
      return 0;
    case WM_KEYDOWN:
      if (wp == 'Z' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 &&
          GetKeyState(VK_SHIFT) >= 0) {
        Undo();
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (drag_.Handle(msg, wp)) return 0;
      if (msg == WM_LBUTTONUP && pressed_label_ != 0) {
        if (GetCapture() == hwnd()) ReleaseCapture();
        OnLabelClick(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      }
      return 0;
    case WM_SETCURSOR: {
      // The clickable labels show a hand.
      POINT pt{};
      GetCursorPos(&pt);
      ScreenToClient(hwnd(), &pt);
      if (reinterpret_cast<HWND>(wp) == hwnd() &&
          (PointIn(OperationLabelRect(), pt) || PointIn(CaptionBoxRect(), pt) ||
           PointIn(FreeSpaceLabelRect(), pt))) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      if (wp == kScrollTimer) {
        ScrollCaption();
        return 0;
      }
      if (drag_.Handle(msg, wp)) return 0;
      break;
    case WM_DESTROY:
      KillWindowTimer(hwnd(), kScrollTimer);
      drop_target_.Revoke();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace vantro
