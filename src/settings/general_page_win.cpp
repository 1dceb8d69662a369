/*
 * Builds the general settings page: look options, three number boxes, the free-space drive choice,
 * four operation hotkeys, an OK button, and a card with the logo, the name and a running credits
 * line. Create makes the controls in keyboard order and then calls Layout. Layout rebuilds the
 * font, logo and places for a Scale and drops the measured credits width. Fill reads the settings
 * file into the controls; Save gathers them for PlanGeneralSave, writes the planned steps and
 * applies them at once. A 30 ms timer moves the credits, and only their strip is repainted.
 */
#include "settings/general_page_win.h"

#include <algorithm>
#include <initializer_list>

#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/high_contrast_win.h"
#include "base/ui_font_win.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkeys_win.h"
#include "resource_ids.h"
#include "vantro_version.h"
#include "settings/general_rules.h"
#include "settings/disk_seam_win.h"
#include "settings/page_plan_win.h"

namespace vantro {
namespace {

// Ids start at 300. Every frame shares kFrames and every label shares kLabels.
enum : int {
  kAlphaView = 300,
  kOnTop,
  kUsb,
  kFormAlpha,
  kSettingsAlpha,
  kScrollSpeed,
  kDefaultDriveOption,
  kChosenDriveOption,
  kDrive,
  kCopy,
  kMove,
  kDelete,
  kUndo,
  kOk,
  kFrames,
  kLabels,
};

// Started at the end of Create, stopped in the destructor and routed to StepCredits by
// HandleMessage.
constexpr UINT_PTR kCreditsTimer = 2;

// Design places in twips within the page; controls of a frame relative to the frame.
struct Box {
  int left, top, width, height;
};
constexpr Box kLookFrame{60, 60, 5640, 1620};
constexpr Box kDriveFrame{75, 1755, 3000, 1020};
constexpr Box kHotKeyFrame{105, 2820, 3000, 1305};
constexpr Box kCreditsBox{3480, 1725, 1980, 1965};
// Relative to the card: the line runs from 1695 to 1935 twips in a card 1965 twips tall, so it
// sits at the card's foot.
constexpr int kCreditsTop = 1695, kCreditsHeight = 240;
constexpr float kCreditsStart = 1110;
// label_drop below comes to (285 - 240) / 2 = 22 twips in integer division.
constexpr int kBoxHeight = 285, kLineHeight = 240;

constexpr char kCredits[] = "欢迎使用 " VANTRO_NAME_VERSION
                            "！本软件由 Vantro 团队编写，感谢每一位使用和支持本软件的朋友，"
                            "有你们的支持，我们会把它做得更好！";

constexpr COLORREF kCreditsTopColor = RGB(226, 238, 250);
constexpr COLORREF kCreditsBottomColor = RGB(196, 222, 242);
constexpr COLORREF kCreditsInk = RGB(17, 45, 86);

}  // namespace

// ---- PageCheckBox -------------------------------------------------------------------------

bool PageCheckBox::Create(HWND parent, int id, std::string_view text) {
  // A 10 by 10 placeholder; Place gives the real size.
  if (!box_.Create(parent, 0, 0, 10, 10, id, Widen(text), WindowScale(parent))) return false;
  box_.SetLook(3);
  // on_click is checked at each click, so it may be set after Create, as GeneralPage does for
  // usb_.
  box_.on_click = [this] {
    if (on_click) on_click();
  };
  return true;
}

void PageCheckBox::Place(const ScaledRect& r, const Scale& scale) {
  // The box gets the scale along with its pixel rect.
  box_.SetScale(scale);
  SetWindowPos(box_.hwnd(), nullptr, r.left, r.top, r.width(), r.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- GeneralPage --------------------------------------------------------------------------

GeneralPage::GeneralPage(SettingsWindow& window) : window_(window) {}

GeneralPage::~GeneralPage() {
  // Only a page whose window was made has a timer to stop.
  if (hwnd() != nullptr) KillWindowTimer(hwnd(), kCreditsTimer);
}

std::filesystem::path GeneralPage::SettingsFile() const {
  return window_.host().ProgramFolder() / kSettingsFileName;
}

bool GeneralPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroGeneralPage", parent)) return false;
  HWND h = hwnd();
  // In the order the keyboard goes through them.
  look_frame_.Create(h, kFrames, "常规设置", BS_GROUPBOX);
  alpha_view_.Create(h, kAlphaView, "使窗口半透明显示");
  on_top_.Create(h, kOnTop, "使窗口总在最顶端 (不推荐关闭)");
  usb_.Create(h, kUsb, "软件随USB插入时启动");
  usb_.on_click = [this] {
    // The feature does not exist: the box never stays ticked.
    usb_.SetValue(0);
    ShowMessage(hwnd(), kUsbText, kUsbTitle, MB_OK | MB_ICONINFORMATION);
  };
  labels_[0].Create(h, kLabels, "主窗口透明度：", SS_RIGHT);
  // Number boxes take digits only; the label after each says its range.
  form_alpha_.Create(h, kFormAlpha, 3, ES_CENTER | ES_NUMBER);
  labels_[10].Create(h, kLabels, "(1～255)");
  labels_[1].Create(h, kLabels, "(预设值为192)");
  labels_[2].Create(h, kLabels, "设置中心透明度：", SS_RIGHT);
  settings_alpha_.Create(h, kSettingsAlpha, 3, ES_NUMBER);
  labels_[3].Create(h, kLabels, "(1～255，预设值为250)");
  labels_[4].Create(h, kLabels, "主界面字幕滚动速度：", SS_RIGHT);
  scroll_speed_.Create(h, kScrollSpeed, 3, ES_CENTER | ES_NUMBER);
  // Fill overwrites this text with the stored speed. ES_NUMBER filters only what the user types.
  scroll_speed_.SetText("速度");
  labels_[5].Create(h, kLabels, "(1～100，越大越慢，预设值为30)");
  drive_frame_.Create(h, kFrames, "显示驱动器的剩余容量", BS_GROUPBOX);
  // WS_GROUP here starts the radio group and WS_GROUP on drive_ ends it, so the two auto radio
  // buttons switch only between each other.
  default_drive_.Create(h, kDefaultDriveOption, "显示本程序所在的驱动器的容量",
                        BS_AUTORADIOBUTTON | WS_GROUP);
  chosen_drive_.Create(h, kChosenDriveOption, "显示指定驱动器的容量", BS_AUTORADIOBUTTON);
  drive_.Create(h, kDrive, 3, ES_CENTER | WS_GROUP);
  hotkey_frame_.Create(h, kFrames, "操作热键设置", BS_GROUPBOX);
  labels_[6].Create(h, kLabels, "复制：", SS_RIGHT);
  copy_.Create(h, kCopy);
  labels_[7].Create(h, kLabels, "移动：", SS_RIGHT);
  move_.Create(h, kMove);
  labels_[8].Create(h, kLabels, "删除：", SS_RIGHT);
  delete_.Create(h, kDelete);
  labels_[9].Create(h, kLabels, "撤销：", SS_RIGHT);
  undo_.Create(h, kUndo);
  for (HotKeyBox* box : {&copy_, &move_, &delete_, &undo_}) {
    box->on_focus = window_.HotKeyListener();
  }
  ok_.Create(h, kOk, "确定修改(&O)");
  Layout(scale);
  // The credits move on every 30 ms tick from here on.
  SetWindowTimer(h, kCreditsTimer, 30);
  return true;
}

void GeneralPage::Layout(const Scale& s) {
  // Kept for CreditsBox, StepCredits and OnPaint, which scale between Layouts.
  scale_ = s;
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  auto in = [&](const Box& box, int left, int top, int width, int height) {
    return s.TwRect(box.left + left, box.top + top, width, height);
  };
  // Labels stand on the middle of the box they belong to.
  const int label_drop = (kBoxHeight - kLineHeight) / 2;
  look_frame_.Place(s.TwRect(kLookFrame.left, kLookFrame.top, kLookFrame.width, kLookFrame.height));
  alpha_view_.Place(in(kLookFrame, 165, 225, 2100, kLineHeight), s);
  on_top_.Place(in(kLookFrame, 165, 465, 3000, kLineHeight), s);
  usb_.Place(in(kLookFrame, 165, 720, 2400, kLineHeight), s);
  labels_[0].Place(in(kLookFrame, 2235, 180 + label_drop, 1320, kLineHeight));
  form_alpha_.Place(in(kLookFrame, 3555, 180, 495, kBoxHeight));
  labels_[10].Place(in(kLookFrame, 4110, 180 + label_drop, 1400, kLineHeight));
  // Under its box: the row has no room left for both.
  labels_[1].Place(in(kLookFrame, 3555, 180 + kBoxHeight + 45, 1950, kLineHeight));
  labels_[2].Place(in(kLookFrame, 75, 975 + label_drop, 1560, kLineHeight));
  settings_alpha_.Place(in(kLookFrame, 1635, 975, 495, kBoxHeight));
  labels_[3].Place(in(kLookFrame, 2190, 975 + label_drop, 2400, kLineHeight));
  labels_[4].Place(in(kLookFrame, 75, 1290 + label_drop, 1920, kLineHeight));
  scroll_speed_.Place(in(kLookFrame, 1995, 1290, 495, kBoxHeight));
  labels_[5].Place(in(kLookFrame, 2550, 1290 + label_drop, 3060, kLineHeight));

  drive_frame_.Place(
      s.TwRect(kDriveFrame.left, kDriveFrame.top, kDriveFrame.width, kDriveFrame.height));
  default_drive_.Place(in(kDriveFrame, 150, 285, 2790, kLineHeight));
  chosen_drive_.Place(in(kDriveFrame, 150, 630, 2040, kLineHeight));
  // Raised by label_drop so the box centres on the radio line: 608 + 285 / 2 ≈ 750, and 630 + 240
  // / 2 = 750.
  drive_.Place(in(kDriveFrame, 2280, 630 - label_drop, 600, kBoxHeight));

  hotkey_frame_.Place(
      s.TwRect(kHotKeyFrame.left, kHotKeyFrame.top, kHotKeyFrame.width, kHotKeyFrame.height));
  // Four rows in the frame: copy, move, delete and undo.
  HotKeyBox* boxes[] = {&copy_, &move_, &delete_, &undo_};
  Static* names[] = {&labels_[6], &labels_[7], &labels_[8], &labels_[9]};
  for (int i = 0; i < 4; ++i) {
    // The rows start at 195, 465, 735 and 1005 twips. Each label drops (255 - 240) / 2 = 7 twips
    // to centre on its box.
    const int top = 195 + 270 * i;
    names[i]->Place(in(kHotKeyFrame, 120, top + (255 - kLineHeight) / 2, 720, kLineHeight));
    const ScaledRect r = in(kHotKeyFrame, 855, top, 1950, 255);
    boxes[i]->Place(r.left, r.top, r.width(), r.height());
    boxes[i]->SetFont(font_.get());
  }
  ok_.Place(s.TwRect(3750, 3750, 1560, 360));

  for (StdControl* c : std::initializer_list<StdControl*>{
           &look_frame_, &form_alpha_, &settings_alpha_, &scroll_speed_, &drive_frame_,
           &default_drive_, &chosen_drive_, &drive_, &hotkey_frame_, &ok_}) {
    c->SetFont(font_.get());
  }
  for (Static& label : labels_) label.SetFont(font_.get());
  // 48 design pixels, so 72 pixels at 144 DPI. The icon is loaded again at that size on each
  // Layout.
  const int logo = s.Px(48);
  logo_.reset(static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                            logo, logo, LR_DEFAULTCOLOR)));
  // Zero makes the next StepCredits measure the text again with the new font.
  credits_width_px_ = 0;
  // The page repaints without erasing first.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void GeneralPage::Fill() {
  const auto file = SettingsFile();
  // The settings center's own opacity; a missing, bad or 0 value keeps it fully opaque.
  const std::string settings_alpha = ReadIniValue("Setting", "FrmSettingTouMing", file);
  settings_alpha_.SetText(settings_alpha);
  // The opacity acts as soon as it is read, before anything is saved.
  window_.SetTranslucency(SettingsWindowAlpha(settings_alpha));
  // A check box is only ever ticked here, never cleared.
  if (StoredTruth(ReadIniValue("Setting", "AlwaysOnTop", file)).value_or(false)) {
    on_top_.SetValue(1);
  }
  if (StoredTruth(ReadIniValue("Setting", "WindowAlphaView", file)).value_or(false)) {
    alpha_view_.SetValue(1);
  }
  form_alpha_.SetText(ReadIniValue("Setting", "FormTouming", file));
  scroll_speed_.SetText(ReadIniValue("Setting", "ScrollSpeed", file));
  const std::string drive = ReadIniValue("User", "ViewFreeSpaceDrive", file);
  // Any other value, an empty one included, selects the chosen-drive option.
  const bool is_default = drive == kDefaultDrive;
  SendMessageW(default_drive_.hwnd(), BM_SETCHECK, is_default ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(chosen_drive_.hwnd(), BM_SETCHECK, is_default ? BST_UNCHECKED : BST_CHECKED, 0);
  // With the default option the drive box keeps whatever text it held.
  if (!is_default) drive_.SetText(drive);
  copy_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Copy", file)));
  move_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Move", file)));
  delete_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Del", file)));
  undo_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Undo", file)));
}

void GeneralPage::Save() {
  HWND owner = hwnd();
  GeneralInputs in;
  in.window_alpha_view = alpha_view_.Value() != 0;
  in.always_on_top = on_top_.Value() != 0;
  in.scroll_speed = scroll_speed_.Text();
  in.form_alpha = form_alpha_.Text();
  in.settings_alpha = settings_alpha_.Text();
  in.default_drive = SendMessageW(default_drive_.hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  in.drive = drive_.Text();
  in.copy_hotkey = copy_.Text();
  in.move_hotkey = move_.Text();
  in.delete_hotkey = delete_.Text();
  in.undo_hotkey = undo_.Text();
  // Everything is checked before anything is asked; a refusal writes nothing.
  const GeneralPlan plan =
      PlanGeneralSave(in, ReadHotKeyHolders(window_.host().ProgramFolder()), DriveExists);
  if (plan.refusal) {
    ShowPageMessage(owner, *plan.refusal, MB_ICONWARNING);
    return;
  }
  // If the user declines, nothing is written, but the window still comes to the front below.
  if (AskPageQuestion(owner, plan.question)) {
    const auto file = SettingsFile();
    bool all_written = true;
    for (const GeneralStep& step : plan.steps) {
      // A failed write does not stop the steps after it; a single message reports the whole
      // result.
      if (!WriteIniValue(step.section, step.key, step.value, file)) {
        all_written = false;
        continue;
      }
      // A number box shows the number as it is stored.
      if (step.key == "ScrollSpeed") scroll_speed_.SetText(step.value);
      if (step.key == "FormTouming") form_alpha_.SetText(step.value);
      if (step.key == "FrmSettingTouMing") settings_alpha_.SetText(step.value);
    }
    if (in.default_drive) drive_.SetText("");
    // The opacity applied is read back from the file, so it is the stored value and not the box
    // text.
    const std::string own = ReadIniValue("Setting", "FrmSettingTouMing", file);

    // What is stored acts at once: the drop window's look, the operation hotkeys and the
    // settings center's own opacity.
    window_.host().ApplyLook();
    const std::vector<int> refused = window_.host().RegisterOperationHotKeys();
    window_.SetTranslucency(SettingsWindowAlpha(own));
    ShowPageMessage(owner, all_written ? GeneralSavedMessage() : GeneralNotSavedMessage(),
                    all_written ? MB_ICONINFORMATION : MB_ICONERROR);
    std::vector<HotKeyClash> clashes;
    // Ids 1 and 2 report the copy and move texts, kUndoHotKeyId reports the undo text, and any
    // other id reports the delete text. For example, refused {2} gives one clash {2, move text}.
    for (int id : refused) {
      if (id == kUndoHotKeyId) {
        clashes.push_back({kUndoClash, in.undo_hotkey});
        continue;
      }
      clashes.push_back({id, id == 1   ? in.copy_hotkey
                             : id == 2 ? in.move_hotkey
                                       : in.delete_hotkey});
    }
    // A message comes back only when there is something to say.
    if (const auto m = HotKeyClashMessage(clashes)) {
      ShowPageMessage(owner, *m, MB_ICONWARNING);
      // The boxes show the hotkeys in use (and stored) again.
      copy_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Copy", file)));
      move_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Move", file)));
      delete_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Del", file)));
      undo_.SetText(HotKeyToDisplay(ReadIniValue("HotKey", "Undo", file)));
    }
  }
  // The settings center comes to the front with the focus.
  SetForegroundWindow(window_.hwnd());
  SetFocus(window_.hwnd());
}

void GeneralPage::OnEnter(HWND focus) {
  // Enter saves only from the four text boxes; anywhere else it does nothing here.
  if (focus == form_alpha_.hwnd() || focus == settings_alpha_.hwnd() ||
      focus == scroll_speed_.hwnd() || focus == drive_.hwnd()) {
    Save();
  }
}

bool GeneralPage::OnCommand(int id, int code, HWND) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kOk:
      Save();
      return true;
    default:
      return false;
  }
}

// Computed from scale_ on each call, so it follows the latest Layout.
RECT GeneralPage::CreditsBox() const {
  const ScaledRect r =
      scale_.TwRect(kCreditsBox.left, kCreditsBox.top, kCreditsBox.width, kCreditsBox.height);
  return RECT{r.left, r.top, r.right, r.bottom};
}

void GeneralPage::StepCredits() {
  // The text is measured lazily on the first tick after Layout, with the page's current font
  // selected.
  if (credits_width_px_ <= 0) {
    WindowDc dc(hwnd());
    SelectGuard font(dc.get(), font_.get());
    const std::wstring text = Widen(kCredits);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    // At least 1, so text that measures 0 wide is not measured again on every tick.
    credits_width_px_ = std::max(1, static_cast<int>(size.cx));
  }
  const int before = scale_.Tw(credits_left_twips_);
  // Out at the left: in again at the right edge of the box.
  if (credits_left_twips_ <= -scale_.ToTwips(credits_width_px_)) {
    credits_left_twips_ = static_cast<float>(kCreditsBox.width);
  }
  // 10 twips per tick is two thirds of a pixel at 96 DPI, so the line moves on about two ticks in
  // three.
  credits_left_twips_ -= 10;
  // Nothing is repainted when the pixel position has not changed or the page is hidden.
  if (scale_.Tw(credits_left_twips_) == before || !IsWindowVisible(hwnd())) return;
  const RECT box = CreditsBox();
  // A zero-wide rect, used only for its scaled top and bottom.
  const ScaledRect line = scale_.TwRect(0, kCreditsTop, 0, kCreditsHeight);
  RECT strip{box.left, box.top + line.top, box.right, box.top + line.bottom};
  InvalidateRect(hwnd(), &strip, FALSE);
}

namespace {

// The soft blue card under the credits: top to bottom from one blue to another.
void FillCreditsCard(HDC dc, const RECT& box) {
  // Shifting by 8 widens each 8-bit channel to the 16 bits TRIVERTEX takes: 226 becomes 57856.
  TRIVERTEX v[2] = {};
  v[0] = {box.left,
          box.top,
          static_cast<COLOR16>(GetRValue(kCreditsTopColor) << 8),
          static_cast<COLOR16>(GetGValue(kCreditsTopColor) << 8),
          static_cast<COLOR16>(GetBValue(kCreditsTopColor) << 8),
          0};
  v[1] = {box.right,
          box.bottom,
          static_cast<COLOR16>(GetRValue(kCreditsBottomColor) << 8),
          static_cast<COLOR16>(GetGValue(kCreditsBottomColor) << 8),
          static_cast<COLOR16>(GetBValue(kCreditsBottomColor) << 8),
          0};
  // Vertex 0 is the upper left and vertex 1 the lower right; vertical mode blends from top to
  // bottom.
  GRADIENT_RECT g{0, 1};
  GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

void GeneralPage::OnPaint(HDC dc, const RECT&, const RECT&) {
  const RECT box = CreditsBox();
  // The credits picture: a soft blue card with the program's logo and the running line; in high
  // contrast a card of the window's colour with a frame of its text's.
  if (HighContrastOn()) {
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
  } else {
    FillCreditsCard(dc, box);
  }
  if (logo_) {
    const int size = scale_.Px(48);
    // The logo is centred across the card, 22 design pixels below its top.
    DrawIconEx(dc, (box.left + box.right - size) / 2, box.top + scale_.Px(22), logo_.get(), size,
               size, 0, nullptr, DI_NORMAL);
  }
  // RestoreDC undoes the clip, font, background mode and text colour set below.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ContrastColor(kCreditsInk, COLOR_WINDOWTEXT));
  {
    SelectGuard f(dc, font_.get());
    // The title band runs from 76 to 96 design pixels below the card's top.
    RECT title{box.left, box.top + scale_.Px(76), box.right, box.top + scale_.Px(96)};
    DrawTextW(dc, Widen(VANTRO_NAME_VERSION).c_str(), -1, &title,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  const std::wstring text = Widen(kCredits);
  // left falls below box.left as the line runs out; the clip to the card trims the part outside.
  const int left = box.left + scale_.Tw(credits_left_twips_);
  const ScaledRect line = scale_.TwRect(0, kCreditsTop, 0, kCreditsHeight);
  // The rect reaches 4000 design pixels past the text, and with DT_NOCLIP the card's clip is all
  // that trims the line.
  RECT r{left, box.top + line.top, left + credits_width_px_ + scale_.Px(4000),
         box.top + line.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  RestoreDC(dc, saved);
}

LRESULT GeneralPage::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Only the credits timer is handled here; every other message goes to SettingsPage.
  if (msg == WM_TIMER && wp == kCreditsTimer) {
    StepCredits();
    return 0;
  }
  return SettingsPage::HandleMessage(msg, wp, lp);
}

}  // namespace vantro
