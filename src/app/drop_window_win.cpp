#include "app/drop_window_win.h"

#include <algorithm>
#include <utility>

#include "app/explorer_win.h"
#include "app/favorites_win.h"
#include "app/hotkey_table.h"
#include "app/menus.h"
#include "app/menus_win.h"
#include "base/gui_counts_win.h"
#include "base/high_contrast_win.h"
#include "base/message_box_win.h"
#include "controls/picture_win.h"
#include "controls/shape_window_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "drop/drop_report.h"
#include "drop/space_check.h"
#include "drop/undo_runner_win.h"
#include "resource_ids.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroDropWindow";
constexpr wchar_t kWindowText[] = L"Vantro";
constexpr UINT kFinishStartMessage = WM_APP + 1;
constexpr UINT kSettingsClosedMessage = WM_APP + 2;
// WM_APP + 3 and WM_APP + 4: the drop inbox's (drop_inbox_win.h). Timer 1: the caption's.
constexpr int kPictureId = 100;
constexpr int kExitButtonId = 101;
constexpr COLORREF kExitMask = RGB(0x11, 0x37, 0xDE);

// Design size and control places, in twips.
constexpr int kFormWidth = 1800, kFormHeight = 2040;
constexpr int kPictureLeft = 480, kPictureTop = 405, kPictureWidth = 1170, kPictureHeight = 1185;
constexpr int kOpBlackLeft = 240, kOpBlackTop = 450, kOpBlackWidth = 210, kOpBlackHeight = 405;
constexpr int kOpWhiteLeft = 240, kOpWhiteTop = 465, kOpWhiteWidth = 180, kOpWhiteHeight = 360;
constexpr int kExitLeft = 120, kExitTop = 1605, kExitSize = 330;

bool PointIn(const RECT& r, POINT pt) {
  return PtInRect(&r, pt) != FALSE;
}

}  // namespace

DropWindow::DropWindow(std::filesystem::path program_folder) : state_(std::move(program_folder)) {
  state_.on_operation_changed = [this] {
    if (hwnd() == nullptr) return;
    const RECT r = OperationLabelRect();
    InvalidateRect(hwnd(), &r, FALSE);
    NotifyAccessibleEvent(EVENT_OBJECT_NAMECHANGE, hwnd(), DropWindowReader::kOperation);
  };
  state_.on_caption_changed = [this] {
    caption_.SetText(state_.caption());
    NotifyAccessibleEvent(EVENT_OBJECT_NAMECHANGE, hwnd(), DropWindowReader::kFolder);
  };
  caption_.SetText(state_.caption());
}

DropWindow::~DropWindow() = default;

RECT DropWindow::TwipsRect(int left, int top, int width, int height) const {
  const ScaledRect r = scale_.TwRect(left, top, width, height);
  return RECT{r.left, r.top, r.right, r.bottom};
}

RECT DropWindow::OperationLabelRect() const {
  return TwipsRect(kOpBlackLeft, kOpBlackTop, kOpBlackWidth, kOpBlackHeight);
}

bool DropWindow::Start() {
  // Stored places are in twips at the desktop's one DPI; the window itself takes the DPI of the
  // monitor it lands on.
  desktop_dpi_ = SystemDpi();
  scale_ = Scale(desktop_dpi_);
  // Everything start-up takes from the settings file. A key that is missing or
  // malformed gets its built-in value; nothing is written back.
  const StartupSettings s =
      ReadStartupSettings([this](std::string_view section, std::string_view key) {
        return state_.ReadSetting(section, key);
      });
  state_.set_current_folder_id(s.folder_id);
  caption_.SetSpeed(s.scroll_speed_ms);

  if (!CreateWindowObject(kClassName, WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                          scale_.Tw(kFormWidth), scale_.Tw(kFormHeight), nullptr, nullptr,
                          CS_DBLCLKS | CS_OWNDC)) {
    return false;
  }
  SetWindowTextW(hwnd(), kWindowText);
  caption_.Attach(hwnd(), [this](HDC dc) { background_.Paint(dc, hwnd()); });
  CreateControls();

  // Pixels throughout; the background picture and the outline, laid out at the
  // monitor's scale. Without a usable outline the window stays a plain rectangle of its design
  // size; with one it takes the outline's extent.
  background_.Load(program_folder(), s.skin_picture);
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

  // The look (translucency, the caption timer, topmost), by the function that applies it again
  // when the settings center changes it.
  ApplyLook(s);

  // The free-space label, computed once.
  free_space_.Start(s.view_free_space_drive, PathToUtf8(program_folder()));

  // The current folder, and the current operation.
  state_.RestoreFolder(s.folder_id);
  state_.SetOperation(s.operation);

  // Show (topmost as the look says).
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd());
  return true;
}

void DropWindow::ApplyLook() {
  if (hwnd() == nullptr) return;
  ApplyLook(ReadStartupSettings([this](std::string_view section, std::string_view key) {
    return state_.ReadSetting(section, key);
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
  caption_.SetSpeed(s.scroll_speed_ms);
  // Topmost, or back among the other windows.
  SetWindowPos(hwnd(), s.always_on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void DropWindow::Layout(const Scale& scale) {
  scale_ = scale;
  if (outline_.empty() || !ShapeWindow(hwnd(), ScaleOutline(outline_, scale_))) {
    SetWindowRgn(hwnd(), nullptr, TRUE);
    SetWindowPos(hwnd(), nullptr, 0, 0, scale_.Tw(kFormWidth), scale_.Tw(kFormHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  background_.Layout(scale_);

  const RECT pic = TwipsRect(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
  picture_.SetScale(scale_.factor());
  picture_.Place(pic.left, pic.top, pic.right - pic.left, pic.bottom - pic.top);
  exit_button_.SetCellSize(scale_.Tw(kExitSize), scale_.Tw(kExitSize));
  SetWindowPos(exit_button_.hwnd(), nullptr, scale_.Tw(kExitLeft), scale_.Tw(kExitTop), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  label_font_ = CreateScaledFont(scale_, L"宋体", 9, FW_BOLD);
  caption_.Layout(scale_);
  tips_.Move(kCaptionTip, caption_.Box());
  tips_.Move(kFreeSpaceTip, FreeSpaceLabel::Box(scale_));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void DropWindow::FinishStart() {
  // Accept dropped files: WM_DROPFILES and OLE drags.
  inbox_.preview = [this](const DroppedItems& items) { return state_.Preview(items.utf8); };
  inbox_.deliver = [this](const DroppedItems& items) { CarryOutDrop(items); };
  inbox_.Accept(hwnd(), scale_);
  // What a click on the caption and on the free-space label does, said on hovering.
  if (tips_.Create(hwnd())) {
    tips_.Set(kCaptionTip, caption_.Box(), "单击此处可打开这个文件夹");
    tips_.Set(kFreeSpaceTip, FreeSpaceLabel::Box(scale_), "单击此处可打开此驱动器的根目录");
  }
  // The animated picture.
  LoadPicture(picture_name_);
  // Hotkeys, in front of the drop handling.
  RegisterHotKeys();
  // The watched folders.
  ApplyWatch();
}

void DropWindow::RegisterHotKeys() {
  hotkeys_.RegisterAll(
      hwnd(),
      [this](std::string_view section, std::string_view key) {
        return state_.ReadSetting(section, key);
      },
      FolderSetFile(program_folder()).ReadAll());
}

void DropWindow::LoadOutline(const std::string& skin_file) {
  outline_.clear();
  if (skin_file.empty()) return;
  if (auto points = ReadOutlineFile(program_folder() / "Skin" / PathFromUtf8(skin_file))) {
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
  main_menu_.on_choose = [this](int index) { Run({MainMenuCommandAt(index)}); };
  operation_menu_.on_choose = [this](int index) {
    Run(OperationMenuCallAt(index, operation_targets_));
  };
  UniqueBitmap exit_picture(static_cast<HBITMAP>(LoadImageW(
      ModuleInstance(), MAKEINTRESOURCEW(IDB_EXIT), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  exit_button_.Create(hwnd(), 0, 0, kExitButtonId);
  exit_button_.SetName(L"退出");
  exit_button_.SetPicture(exit_picture.get(), kExitMask, 1, 1);
  exit_button_.on_click = [this] { Run({Command::kExit}); };
}

void DropWindow::LoadPicture(const std::string& picture) {
  const auto file = program_folder() / "Skin" / "MainPicture" / PathFromUtf8(picture);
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
  const auto file = program_folder() / "Skin" / "MainPicture" / PathFromUtf8(name);
  if (name.empty() || !picture_.LoadFile(file.wstring())) return false;
  picture_name_ = name;
  picture_.Show();
  return true;
}

void DropWindow::PaintOperationLabels(HDC dc) {
  // The two labels are one caption drawn twice: black, and white bold one pixel lower. The
  // boxes are narrow, so the characters stand one above the other.
  const std::wstring text = Widen(OperationCaption(state_.operation()));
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
  const RECT white = TwipsRect(kOpWhiteLeft, kOpWhiteTop, kOpWhiteWidth, kOpWhiteHeight);
  if (HighContrastOn()) {
    // The system's colours: the caption once, on the window colour.
    RECT both{};
    const RECT black = OperationLabelRect();
    UnionRect(&both, &black, &white);
    FillRect(dc, &both, GetSysColorBrush(COLOR_WINDOW));
    draw(black, GetSysColor(COLOR_WINDOWTEXT));
    return;
  }
  draw(OperationLabelRect(), RGB(0, 0, 0));
  draw(white, RGB(255, 255, 255));
}

void DropWindow::Paint(HDC dc, const RECT& client, const RECT& dirty) {
  HDC buffer = back_buffer_.Get(dc, client.right, client.bottom);
  IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
  background_.Paint(buffer, hwnd());
  RECT part{};
  const RECT op = OperationLabelRect(), caption = CaptionBoxRect(), free = FreeSpaceLabelRect();
  if (IntersectRect(&part, &dirty, &op)) PaintOperationLabels(buffer);
  if (IntersectRect(&part, &dirty, &caption)) caption_.Paint(buffer);
  if (IntersectRect(&part, &dirty, &free)) free_space_.Paint(buffer, scale_, label_font_.get());
  BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer,
         dirty.left, dirty.top, SRCCOPY);
}

int DropWindow::LabelAt(POINT pt) const {
  return PointIn(OperationLabelRect(), pt)   ? 1
         : PointIn(CaptionBoxRect(), pt)     ? 2
         : PointIn(FreeSpaceLabelRect(), pt) ? 3
                                             : 0;
}

void DropWindow::OnMouseDown(POINT pt, int button) {
  // A press on a label belongs to that label (a left click acts on release); everywhere else
  // it drags the window.
  if (const int label = LabelAt(pt); label != 0) {
    pressed_label_ = button == VK_LBUTTON ? label : 0;
    if (pressed_label_ != 0) SetCapture(hwnd());  // the release belongs to the label too
    return;
  }
  drag_.Begin(hwnd(), button);
}

void DropWindow::OnLabelClick(POINT pt) {
  const int pressed = std::exchange(pressed_label_, 0);
  if (pressed == 0 || LabelAt(pt) != pressed) return;
  if (pressed == 1) {
    ShowOperationMenu();
  } else if (pressed == 2) {
    OpenCaptionFolder();
  } else {
    free_space_.Open();
  }
}

void DropWindow::OpenCaptionFolder() {
  std::string path = state_.current_folder_path();
  OpenCurrentFolder(state_.caption(), path, PathToUtf8(program_folder()));
  state_.set_current_folder_path(std::move(path));
}

void DropWindow::ShowMainMenu() {
  LoadMenu(
      main_menu_, MainMenuEntries(),
      [this](auto section, auto key) { return state_.ReadSetting(section, key); }, hwnd());
  main_menu_.SetItemEnabled(kUndoMenuIndex, HasUndo(program_folder()));
  main_menu_.PopUp(hwnd());
}

void DropWindow::ShowOperationMenu() {
  LoadMenu(
      operation_menu_, OperationMenuEntries(),
      [this](auto section, auto key) { return state_.ReadSetting(section, key); }, hwnd());
  // The targets below the operations: the folders, then auto sort.
  operation_targets_ =
      OperationMenuTargets(FolderSetFile(program_folder()).ReadAll(StarFill::kStrip),
                           state_.ReadSetting("HotKey", "AutoSort"), state_.current_folder_id());
  operation_menu_.AddSeparator();
  int index = kOperationItemCount;
  for (const TargetMenuItem& item : operation_targets_) {
    operation_menu_.AddItem(item.caption, nullptr, kMenuBlack);
    operation_menu_.SetItemShortcut(++index, item.shortcut);
    operation_menu_.SetItemChecked(index, item.checked);
  }
  operation_menu_.PopUp(hwnd());
}

void DropWindow::Run(CommandCall call) {
  // The operation and the target are the state's to change.
  if (state_.Run(call)) return;
  const std::string folder = PathToUtf8(program_folder());
  switch (call.command) {
    case Command::kUndo:
      UndoLast();
      break;
    case Command::kAbout:
      ShowAboutMessage(hwnd());
      break;
    case Command::kThanks:
      ShowThanksMessage(hwnd());
      break;
    case Command::kBackupFavorites:
      BackupFavorites(hwnd(), folder);
      break;
    case Command::kRestoreFavorites:
      RestoreFavorites(hwnd(), folder);
      break;
    case Command::kSettings:
      OpenSettings();
      break;
    case Command::kExit:
      Exit();
      break;
    case Command::kEncryptedCopy:
      ShowMessage(hwnd(), kEncryptedCopyText, kEncryptedCopyTitle, MB_OK | MB_ICONINFORMATION);
      break;
    case Command::kEncryptedMove:
      ShowMessage(hwnd(), kEncryptedMoveText, kEncryptedMoveTitle, MB_OK | MB_ICONINFORMATION);
      break;
    default:
      break;
  }
}

void DropWindow::CarryOutDrop(const DroppedItems& items) {
  const DropRequest request{state_.ForDrop(), program_folder(), items};
  const DropResult result = RunDrop(request, *this);
  // A target chosen meanwhile (the shell's dialogs let hotkeys through) keeps its own path.
  if (result.current_folder_path && state_.current_folder_id() == request.state.current_folder_id) {
    state_.set_current_folder_path(*result.current_folder_path);
  }
}

void DropWindow::UndoLast() {
  // One slip on the menu must not take files back: the user says yes to what it will do.
  const std::optional<UndoRecord> record = ReadUndoRecord(program_folder());
  if (record) {
    const std::string question = UndoQuestion(*record);
    if (!question.empty() && ShowMessage(hwnd(), question, kUndoTitle,
                                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      return;
    }
  }
  if (watcher_ && record) {
    std::vector<std::string> returning;
    for (const UndoItem& item : record->items) {
      if (item.kind == UndoKind::kMove) returning.push_back(item.source);
    }
    watcher_->ExpectReturns(returning);
  }
  UndoLastDrop(hwnd(), program_folder());
}

bool DropWindow::GoOnWithoutRoom(std::string_view question) {
  return ShowMessage(hwnd(), question, kNoRoomTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
         IDYES;
}

void DropWindow::Failed(std::string_view message) {
  ShowMessage(hwnd(), message, kDropErrorTitle, MB_OK | MB_ICONERROR);
}

void DropWindow::SettingsClosed() {
  // Let go of the settings center once its own message has returned.
  if (hwnd() != nullptr) PostMessageW(hwnd(), kSettingsClosedMessage, 0, 0);
}

void DropWindow::Exit() {
  if (hwnd() == nullptr) return;
  hotkeys_.ReleaseAll();
  main_menu_.Clear();
  operation_menu_.Clear();

  // The place in twips at the desktop's one DPI, the operation and the target.
  RECT place{};
  GetWindowRect(hwnd(), &place);
  state_.StoreOnExit(PixelsToTwips(place.left, desktop_dpi_),
                     PixelsToTwips(place.top, desktop_dpi_));

  // The window goes at once; its WM_DESTROY ends the message loop and with it the program.
  DestroyWindow(hwnd());
}

LRESULT DropWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  tips_.Relay(msg, wp, lp);
  if (inbox_.HandleMessage(msg, wp, lp)) return 0;
  if (ColorsMayHaveChanged(msg)) {
    // High contrast or the system's colours switched: the labels follow.
    caption_.Refresh();
    InvalidateRect(hwnd(), nullptr, FALSE);
  }
  const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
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
      background_.Paint(reinterpret_cast<HDC>(wp), hwnd());
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETOBJECT:
      if (const auto answer = reader_.AnswerGetObject(hwnd(), wp, lp)) return *answer;
      break;
    case kFinishStartMessage:
      FinishStart();
      return 0;
    case kSettingsClosedMessage:
      if (settings_ != nullptr && settings_->hwnd() == nullptr) settings_.reset();
      return 0;
    case WM_HOTKEY:
      // Only while the hotkeys are registered; the system's own identifiers are negative.
      if (hotkeys_.active()) Run(HotKeyCommand(static_cast<int>(wp)));
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another scale: the system's suggested place, our own size.
      Layout(Scale(ApplyDpiChange(hwnd(), wp, lp)));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnMouseDown(at, msg == WM_LBUTTONDOWN   ? VK_LBUTTON
                      : msg == WM_RBUTTONDOWN ? VK_RBUTTON
                                              : VK_MBUTTON);
      return 0;
    case WM_MOUSEMOVE:
      drag_.Handle(msg, wp);
      return 0;
    case WM_KEYDOWN: {
      const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0,
                 shift = GetKeyState(VK_SHIFT) < 0;
      if (wp == 'Z' && ctrl && !alt && !shift) {
        Run({Command::kUndo});
        return 0;
      }
      // The window has no system menu: from the keyboard, Enter opens the main menu and the
      // context-menu key the operation menu.
      if (wp == VK_RETURN && !ctrl && !alt && !shift) {
        ShowMainMenu();
        return 0;
      }
      if (wp == VK_APPS) {
        ShowOperationMenu();
        return 0;
      }
      break;
    }
    case WM_SYSKEYDOWN:
      // Shift+F10, as the context-menu key.
      if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        ShowOperationMenu();
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (drag_.Handle(msg, wp)) return 0;
      if (msg == WM_LBUTTONUP && pressed_label_ != 0) {
        if (GetCapture() == hwnd()) ReleaseCapture();
        OnLabelClick(at);
      }
      return 0;
    case WM_SETCURSOR: {
      // The clickable labels show a hand.
      POINT pt{};
      GetCursorPos(&pt);
      ScreenToClient(hwnd(), &pt);
      if (reinterpret_cast<HWND>(wp) == hwnd() && LabelAt(pt) != 0) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      if (caption_.OnTimer(wp) || drag_.Handle(msg, wp)) return 0;
      break;
    case WM_DESTROY:
      caption_.Stop();
      inbox_.Revoke();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace vantro
