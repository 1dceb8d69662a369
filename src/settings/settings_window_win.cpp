#include "settings/settings_window_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/high_contrast_win.h"
#include "base/message_box_win.h"
#include "base/gui_counts_win.h"
#include "controls/shape_window_win.h"
#include "data/wide_win.h"
#include "resource_ids.h"
#include "vantro_version.h"
#include "settings/settings_pages_win.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroSettings";
constexpr UINT_PTR kHintTimer = 1;

// Design size and places, in twips.
constexpr int kWidth = 7275, kHeight = 5370;
// The column: the five page buttons, then the three others, one pitch apart (a gap of two
// pixels at 96 DPI between two buttons), and the logo under them.
constexpr int kButtonLeft = 240, kButtonWidth = 1185, kButtonHeight = 390;
constexpr int kButtonTop = 1095, kButtonPitch = 420, kButtonCount = 8;
constexpr int kHintLeft = 3705, kHintTop = 585, kHintWidth = 3435, kHintHeight = 330;
constexpr float kHintStart = 1470;
constexpr int kTitleLeft = 285, kTitleTop = 255;
constexpr int kWelcomeLeft = 270, kWelcomeTop = 705;
constexpr int kLogoSize = 600, kLogoLeft = kButtonLeft + (kButtonWidth - kLogoSize) / 2;
constexpr int kLogoTop = kButtonTop + kButtonPitch * (kButtonCount - 1) + kButtonHeight + 135;
// The page panel, in 96-DPI pixels; the header band and the button column around it.
constexpr int kPageLeft = 96, kPageTop = 72, kPageWidth = 385, kPageHeight = 281;

constexpr COLORREF kHintBack = RGB(51, 103, 205);
constexpr COLORREF kHeaderTop = RGB(30, 84, 170);
constexpr COLORREF kHeaderBottom = RGB(18, 148, 158);
constexpr COLORREF kColumn = RGB(234, 242, 248);
constexpr COLORREF kColumnLine = RGB(196, 216, 226);
constexpr COLORREF kInk = RGB(17, 45, 86);
constexpr COLORREF kAccent = RGB(18, 148, 158);

constexpr int kPageButtonIds[] = {1001, 1002, 1003, 1004, 1008};
constexpr int kEncryptId = 1005, kAboutId = 1006, kExitId = 1007;

constexpr const char* kPageCaptions[] = {"常规设置", "文件夹设置", "自动分类", "界面设置",
                                         "监视文件夹"};
constexpr const char* kPageHints[] = {
    "你可以在常规设定里设置软件的一些操作热键和软件的一些杂项。",
    "你可以在这里为一个文件夹设置显示的名称、路径和热键，当你把文件拖放到悬浮窗时，程序会按照软件"
    "下方显示的文件夹名称将文件发送到相应的路径。你可以按下你所设置的文件夹的热键更换当前的文件夹，"
    "以便把文件发送到不同的地方。",
    "你可以在这里设置一些扩展名的路径，当你按下自动分类热键后，程序下方会由显示文件夹名称改变为“自"
    "动分类”,这时你拖放的文件都会按照你的扩展名设置分发到不同的文件夹。",
    "你可以在这里设置悬浮窗的图片和主窗口的皮肤。",
    "你可以在这里选择要监视的文件夹：新到这些文件夹的文件会按照自动分类的规则自动整理。",
};
constexpr char kEncryptText[] = "加密发送功能会在以后的版本中实现，感谢你对软件和作者的支持！";
constexpr char kEncryptTitle[] = "谢谢你的支持";
constexpr char kTitle[] = "设置中心";
constexpr char kWelcome[] = "欢迎使用 " VANTRO_NAME_VERSION;

RECT ToRect(const ScaledRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush.get());
}

// A vertical two-colour gradient.
void Gradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2] = {};
  v[0].x = r.left;
  v[0].y = r.top;
  v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  v[1].x = r.right;
  v[1].y = r.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT g{0, 1};
  GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

bool SettingsPage::CreatePanel(const wchar_t* class_name, HWND parent) {
  // Not clipping its children: frames draw only their lines, so the page's white goes under them.
  return CreateWindowObject(class_name, WS_EX_CONTROLPARENT, WS_CHILD, 0, 0, 10, 10, parent,
                            nullptr, 0);
}

LRESULT SettingsPage::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The page's white, or the system's window colour in high contrast.
  const bool contrast = HighContrastOn();
  const auto back =
      contrast ? GetSysColorBrush(COLOR_WINDOW) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (msg == WM_CTLCOLORSTATIC) {
    const auto dc = reinterpret_cast<HDC>(wp);
    SetBkColor(dc, ContrastColor(RGB(255, 255, 255), COLOR_WINDOW));
    if (contrast) SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(back);
  }
  if (msg == WM_PRINTCLIENT) {
    // Our own controls ask for what lies under them: the page's white.
    RECT client{};
    GetClientRect(hwnd(), &client);
    FillRect(reinterpret_cast<HDC>(wp), &client, back);
    return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

SettingsWindow::SettingsWindow(SettingsHost& host) : host_(host) {}

SettingsWindow::~SettingsWindow() {
  if (hwnd() != nullptr) KillWindowTimer(hwnd(), kHintTimer);
}

bool SettingsWindow::Open() {
  HWND drop = host_.DropWindowHandle();
  scale_ = Scale(drop != nullptr ? WindowDpi(drop) : SystemDpi());
  // Centred on the monitor of the drop window.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(drop, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const int w = scale_.Tw(kWidth), h = scale_.Tw(kHeight);
  const RECT& work = monitor.rcWork;
  const int x = work.left + (work.right - work.left - w) / 2;
  const int y = work.top + (work.bottom - work.top - h) / 2;
  if (!CreateWindowObject(kClassName, WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT,
                          WS_POPUP | WS_CLIPCHILDREN, x, y, w, h, drop, nullptr, CS_DBLCLKS)) {
    return false;
  }
  SetWindowTextW(hwnd(), L" ");
  if (drop != nullptr) EnableWindow(drop, FALSE);

  for (int i = 0; i < kPageCount; ++i) {
    page_buttons_[i].Create(hwnd(), kPageButtonIds[i], kPageCaptions[i], BS_OWNERDRAW);
    page_readers_[i].Attach(page_buttons_[i].hwnd(), [this, i] { return page_ == i; });
  }
  encrypt_button_.Create(hwnd(), kEncryptId, "加密设置", BS_OWNERDRAW);
  about_button_.Create(hwnd(), kAboutId, "关于本软件", BS_OWNERDRAW);
  exit_button_.Create(hwnd(), kExitId, "退出设置", BS_OWNERDRAW);
  pages_ = MakeSettingsPages(*this);
  for (auto& page : pages_) page->Create(hwnd(), scale_);
  logo_.reset(
      static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                    scale_.Tw(kLogoSize), scale_.Tw(kLogoSize), LR_DEFAULTCOLOR)));
  Layout(scale_);

  ShowPage(kGeneral);
  SetWindowTimer(hwnd(), kHintTimer, 30);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  return true;
}

void SettingsWindow::SetTranslucency(std::optional<int> alpha) {
  const LONG style = GetWindowLongW(hwnd(), GWL_EXSTYLE);
  if (!alpha || *alpha < 1 || *alpha > 255) {
    // Opaque: a layered window without an alpha value would not be drawn at all.
    if ((style & WS_EX_LAYERED) != 0) SetWindowLongW(hwnd(), GWL_EXSTYLE, style & ~WS_EX_LAYERED);
    return;
  }
  SetWindowLongW(hwnd(), GWL_EXSTYLE, style | WS_EX_LAYERED);
  SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(*alpha), LWA_ALPHA);
}

void SettingsWindow::Layout(const Scale& scale) {
  scale_ = scale;
  SetWindowPos(hwnd(), nullptr, 0, 0, scale_.Tw(kWidth), scale_.Tw(kHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShapeOutline();
  font_ = CreateScaledFont(scale_, L"宋体", 9);
  title_font_ = CreateScaledFont(scale_, L"宋体", 14, FW_BOLD);
  Button* buttons[] = {&page_buttons_[0], &page_buttons_[1], &page_buttons_[2], &page_buttons_[3],
                       &page_buttons_[4], &encrypt_button_,  &about_button_,    &exit_button_};
  static_assert(std::size(buttons) == kButtonCount);
  for (int i = 0; i < kButtonCount; ++i) {
    buttons[i]->Place(
        scale_.TwRect(kButtonLeft, kButtonTop + kButtonPitch * i, kButtonWidth, kButtonHeight));
    buttons[i]->SetFont(font_.get());
  }
  const ScaledRect panel = scale_.PxRect(kPageLeft, kPageTop, kPageWidth, kPageHeight);
  for (auto& page : pages_) {
    SetWindowPos(page->hwnd(), nullptr, panel.left, panel.top, panel.width(), panel.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    page->Layout(scale_);
  }
  hint_width_px_ = 0;
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void SettingsWindow::ShapeOutline() {
  // Without a usable outline the window stays a plain rectangle.
  if (!ShapeWindow(hwnd(), host_.ProgramFolder() / "Skin" / "SettingForm.pfm")) {
    SetWindowRgn(hwnd(), nullptr, TRUE);
  }
}

RECT SettingsWindow::HintRect() const {
  return ToRect(scale_.TwRect(kHintLeft, kHintTop, kHintWidth, kHintHeight));
}

RECT SettingsWindow::HeaderRect() const {
  return ToRect(scale_.PxRect(0, 0, kWidth / 15.0, kPageTop - 8));
}

RECT SettingsWindow::LogoRect() const {
  return ToRect(scale_.TwRect(kLogoLeft, kLogoTop, kLogoSize, kLogoSize));
}

RECT SettingsWindow::WelcomeRect() const {
  RECT r = ToRect(scale_.TwRect(kWelcomeLeft, kWelcomeTop, 3300, 240));
  return r;
}

void SettingsWindow::ShowPage(Page page) {
  const Page before = page_;
  page_ = page;
  // The hint starts again from its place in the line, with the page's text, drawn at the hint
  // timer's next step (within a few tens of milliseconds): the page comes first.
  hint_ = kPageHints[page];
  hint_left_twips_ = kHintStart;
  hint_width_px_ = 0;
  pages_[page]->Fill();
  // A control of a page that goes out of sight gives up the focus (a hotkey box that listens
  // lets the program's hotkeys come back).
  LetGoOfFocusOutside(pages_[page]->hwnd());
  for (int i = 0; i < kPageCount; ++i) {
    const bool show = i == page;
    // By the page's own style: before the window is first shown no page counts as visible.
    if (((GetWindowLongW(pages_[i]->hwnd(), GWL_STYLE) & WS_VISIBLE) != 0) != show) {
      ShowWindow(pages_[i]->hwnd(), show ? SW_SHOWNA : SW_HIDE);
    }
  }
  // The buttons whose pressed look changes (none when the page on show is chosen again).
  if (before != page) {
    InvalidateRect(page_buttons_[before].hwnd(), nullptr, FALSE);
    InvalidateRect(page_buttons_[page].hwnd(), nullptr, FALSE);
  }
}

void SettingsWindow::LetGoOfFocusOutside(HWND keep) {
  // Only a control inside a page other than `keep` gives the focus up: a button of the column
  // keeps it (the keyboard stays where it was).
  const HWND focus = GetFocus();
  if (focus == nullptr) return;
  for (const auto& page : pages_) {
    const HWND panel = page->hwnd();
    if (panel == keep || (focus != panel && !IsChild(panel, focus))) continue;
    SetFocus(hwnd());
    return;
  }
}

void SettingsWindow::StepHint() {
  const bool fresh = hint_width_px_ <= 0;  // a page's new text, not drawn yet
  if (fresh) {
    WindowDc dc(hwnd());
    SelectGuard font(dc.get(), font_.get());
    const std::wstring text = Widen(hint_);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    hint_width_px_ = std::max(1, static_cast<int>(size.cx));
  }
  const int before = scale_.Tw(hint_left_twips_);
  if (hint_left_twips_ <= -scale_.ToTwips(hint_width_px_)) {
    hint_left_twips_ = static_cast<float>(kHintWidth);
  }
  hint_left_twips_ -= 10;
  if (!fresh && scale_.Tw(hint_left_twips_) == before) return;
  const RECT hint = HintRect();
  InvalidateRect(hwnd(), &hint, FALSE);
}

void SettingsWindow::OnPaint(HDC dc, const RECT& client, const RECT& dirty) {
  const RECT hint = HintRect();
  RECT part{};
  if (EqualRect(&dirty, &hint) ||
      (IntersectRect(&part, &dirty, &hint) && EqualRect(&part, &dirty))) {
    PaintHint(dc);  // a step of the hint line: its strip alone
    return;
  }
  const bool contrast = HighContrastOn();
  Fill(dc, client, ContrastColor(RGB(255, 255, 255), COLOR_WINDOW));
  // Header band, button column.
  const RECT header = HeaderRect();
  if (contrast) {
    Fill(dc, header, GetSysColor(COLOR_WINDOW));
  } else {
    Gradient(dc, header, kHeaderTop, kHeaderBottom);
  }
  const RECT column{0, header.bottom, scale_.Px(kPageLeft - 6), client.bottom};
  Fill(dc, column, ContrastColor(kColumn, COLOR_WINDOW));
  const int thin = std::max(1, scale_.Px(1));
  const RECT line{column.right, header.bottom, column.right + thin, client.bottom};
  Fill(dc, line, ContrastColor(kColumnLine, COLOR_WINDOWTEXT));
  if (contrast)
    Fill(dc, RECT{0, header.bottom - thin, client.right, header.bottom},
         GetSysColor(COLOR_WINDOWTEXT));

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ContrastColor(RGB(255, 255, 255), COLOR_WINDOWTEXT));
  {
    SelectGuard font(dc, title_font_.get());
    RECT title = ToRect(scale_.TwRect(kTitleLeft, kTitleTop, 3000, 400));
    DrawTextW(dc, L"设置中心", -1, &title, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectGuard font(dc, font_.get());
  RECT welcome = WelcomeRect();
  const std::wstring welcome_text = Widen(kWelcome);
  DrawTextW(dc, welcome_text.c_str(), -1, &welcome, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

  PaintHint(dc);

  if (logo_) {
    const RECT logo = LogoRect();
    DrawIconEx(dc, logo.left, logo.top, logo_.get(), logo.right - logo.left, logo.bottom - logo.top,
               0, nullptr, DI_NORMAL);
  }
}

void SettingsWindow::PaintHint(HDC dc) {
  // White text running through its blue box.
  const RECT hint = HintRect();
  Fill(dc, hint, ContrastColor(kHintBack, COLOR_HIGHLIGHT));
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, hint.left, hint.top, hint.right, hint.bottom);
  SelectObject(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ContrastColor(RGB(255, 255, 255), COLOR_HIGHLIGHTTEXT));
  const std::wstring text = Widen(hint_);
  RECT line{hint.left + scale_.Tw(hint_left_twips_), hint.top,
            hint.left + scale_.Tw(hint_left_twips_) + hint_width_px_ + 4000, hint.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  RestoreDC(dc, saved);
}

bool SettingsWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  const int id = static_cast<int>(item.CtlID);
  bool checked = false;
  for (int i = 0; i < kPageCount; ++i) checked = checked || (id == kPageButtonIds[i] && page_ == i);
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  Fill(dc, r, ContrastColor(kColumn, COLOR_WINDOW));
  const int radius = scale_.Px(6);
  const bool lit = checked || pressed;
  const COLORREF face = checked   ? ContrastColor(kAccent, COLOR_HIGHLIGHT)
                        : pressed ? ContrastColor(RGB(206, 229, 238), COLOR_HIGHLIGHT)
                                  : ContrastColor(RGB(255, 255, 255), COLOR_WINDOW);
  UniqueBrush brush(CreateSolidBrush(face));
  UniquePen pen(CreatePen(PS_SOLID, std::max(1, scale_.Px(1)),
                          checked ? ContrastColor(kAccent, COLOR_HIGHLIGHT)
                                  : ContrastColor(kColumnLine, COLOR_WINDOWTEXT)));
  {
    SelectGuard b(dc, brush.get());
    SelectGuard p(dc, pen.get());
    RoundRect(dc, r.left, r.top, r.right, r.bottom, radius, radius);
  }
  wchar_t caption[64] = {};
  GetWindowTextW(item.hwndItem, caption, 64);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, checked ? ContrastColor(RGB(255, 255, 255), COLOR_HIGHLIGHTTEXT)
                           : ContrastColor(kInk, lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SelectGuard font(dc, font_.get());
  RECT text = r;
  if (pressed) OffsetRect(&text, 0, scale_.Px(1));
  DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = r;
    InflateRect(&focus, -scale_.Px(3), -scale_.Px(3));
    // The dotted line inverts what lies under it: black and white as the pattern's colours.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }
  return true;
}

bool SettingsWindow::OnCommand(int id, int code, HWND) {
  if (id == IDOK) {
    // Enter on a button of the column presses it; in a text box the page does what the box is
    // for.
    HWND focus = GetFocus();
    if (IsColumnButton(focus)) {
      SendMessageW(focus, BM_CLICK, 0, 0);
    } else {
      pages_[page_]->OnEnter(focus);
    }
    return true;
  }
  if (code != BN_CLICKED && id != IDCANCEL) return false;
  for (int i = 0; i < kPageCount; ++i) {
    if (id == kPageButtonIds[i]) {
      ShowPage(static_cast<Page>(i));
      return true;
    }
  }
  switch (id) {
    case kEncryptId:
      ShowMessage(hwnd(), kEncryptText, kEncryptTitle, MB_OK | MB_ICONINFORMATION);
      return true;
    case kAboutId:
      host_.ShowAbout(hwnd());
      return true;
    case kExitId:
    case IDCANCEL:  // Esc
      Leave();
      return true;
    default:
      return false;
  }
}

bool SettingsWindow::IsColumnButton(HWND control) const {
  if (control == nullptr) return false;
  for (const Button& button : page_buttons_) {
    if (button.hwnd() == control) return true;
  }
  return control == encrypt_button_.hwnd() || control == about_button_.hwnd() ||
         control == exit_button_.hwnd();
}

void SettingsWindow::Leave() {
  if (leaving_ || hwnd() == nullptr) return;
  leaving_ = true;
  KillWindowTimer(hwnd(), kHintTimer);
  LetGoOfFocusOutside(nullptr);
  if (HWND drop = host_.DropWindowHandle()) EnableWindow(drop, TRUE);
  DestroyWindow(hwnd());
  host_.SettingsClosed();
}

LRESULT SettingsWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (ColorsMayHaveChanged(msg)) {
    // High contrast or the system colours switched: the window, its column and its page again.
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  switch (msg) {
    case WM_NEXTDLGCTL: {
      // What a dialog does when the keyboard asks (a label's underlined letter: the focus goes
      // to the label, then on to the control after it): a box taken this way shows its text
      // chosen.
      HWND next = LOWORD(lp) != 0 ? reinterpret_cast<HWND>(wp)
                                  : GetNextDlgTabItem(hwnd(), GetFocus(), wp != 0);
      if (next == nullptr) return 0;
      SetFocus(next);
      if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_TIMER:
      if (wp == kHintTimer) {
        StepHint();
        return 0;
      }
      if (drag_.Handle(msg, wp)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Any button on the background moves the window; a click on the welcome line thanks.
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const RECT welcome = WelcomeRect();
      if (msg == WM_LBUTTONDOWN && PtInRect(&welcome, pt)) {
        host_.ShowThanks(hwnd());
        return 0;
      }
      drag_.Begin(hwnd(), msg == WM_LBUTTONDOWN   ? VK_LBUTTON
                          : msg == WM_RBUTTONDOWN ? VK_RBUTTON
                                                  : VK_MBUTTON);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (drag_.Handle(msg, wp)) return 0;
      break;
    case WM_SETCURSOR: {
      POINT pt{};
      GetCursorPos(&pt);
      ScreenToClient(hwnd(), &pt);
      const RECT welcome = WelcomeRect();
      if (reinterpret_cast<HWND>(wp) == hwnd() && PtInRect(&welcome, pt)) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_DPICHANGED:
      Layout(Scale(ApplyDpiChange(hwnd(), wp, lp)));
      return 0;
    case WM_CLOSE:
      // Alt+F4 or the system: the same leave steps, so the drop window is never left disabled.
      Leave();
      return 0;
    case WM_DESTROY:
      KillWindowTimer(hwnd(), kHintTimer);
      ReleaseLabels(hwnd());
      if (!leaving_) {
        if (HWND drop = host_.DropWindowHandle()) EnableWindow(drop, TRUE);
      }
      break;
    default:
      break;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace vantro
