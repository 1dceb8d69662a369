/*
 * Runs the picture page of the settings window. It lists the picture files of Skin\MainPicture
 * under the program folder, previews the chosen one, and applies it by writing key Picture of
 * section User in the settings file and then telling the host. Create builds the controls and ends
 * with Layout, which sets the scale_ that OnPaint later uses to draw the preview's sunken box.
 * Fill previews the stored picture and fills names_, and the list box's indexes map straight onto
 * names_. Selection changes and the apply button reach Preview and Apply through OnCommand.
 */
#include "settings/picture_page_win.h"

#include <algorithm>
#include <system_error>

#include "base/dpi_win.h"
#include "base/ui_font_win.h"
#include "data/encoding.h"
#include "data/paths.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "resource_ids.h"
#include "settings/general_rules.h"
#include "settings/page_plan_win.h"

namespace vantro {
namespace {

// Only kFiles and kApply are matched in OnCommand; kFrames and kLabels are shared by several
// controls and never acted on.
enum : int {
  kFiles = 400,
  kPreview,
  kApply,
  kFrames,
  kLabels,
};

// Design places in twips within the page; controls of a frame relative to the frame.
struct Box {
  int left, top, width, height;
};
constexpr Box kPictureFrame{105, 60, 5580, 3000};
constexpr Box kSkinFrame{105, 3120, 5550, 930};
constexpr Box kFileList{225, 240, 2925, 1350};
constexpr Box kPreviewBox{3810, 210, 1260, 1290};
// The picture control sits 30 twips inside the top-left corner of the box that OnPaint draws, so
// the sunken edge stays visible around it.
constexpr int kPreviewInset = 30, kPreviewWidth = 1170, kPreviewHeight = 1185;
constexpr int kHelpTop = 1710, kHelpLine = 210;

constexpr const char* kHelp[] = {
    "图片可使用BMP JPG JPEG GIF等格式。",
    "推荐使用GIF格式的动画图片(效果较漂亮)",
    "只要将图片复制到软件所在目录的\\Skin\\MainPicture\\目录下就能",
    "在左侧的选择框中选择了。",
    "使用图片之前最好使用专业的图像处理软件将图像缩放到适当的大小。例如ACDsee或Ulead GIF "
    "Animator",
};
constexpr const char* kSkinLines[] = {
    "换肤功能将在以后的版本实现",
    "如果你能无私地为本软件提供一些界面的设计，欢迎你联络我！",
};

// Makes a frame-relative place absolute. For example, kFileList in kPictureFrame starts at 105 +
// 225 = 330 and 60 + 240 = 300 twips.
ScaledRect In(const Scale& s, const Box& frame, int left, int top, int width, int height) {
  return s.TwRect(frame.left + left, frame.top + top, width, height);
}

}  // namespace

// ---- TextList -----------------------------------------------------------------------------

bool TextList::Create(HWND parent, int id) {
  // There is no LBS_SORT, so items keep the order SetItems gives them, and a list index stays
  // equal to its index in names_. LBS_NOTIFY is what makes LBN_SELCHANGE arrive.
  return CreateChild(L"LISTBOX",
                     WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                     WS_EX_CLIENTEDGE, parent, id, "");
}

void TextList::SetItems(const std::vector<std::string>& items) const {
  // Redraw is off while the list is emptied and refilled. Turning it back on does not repaint by
  // itself, hence the InvalidateRect afterwards.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring w = Widen(item);
    SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
  }
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int TextList::Selected() const {
  const LRESULT i = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
  // LB_ERR, meaning no selection, becomes -1, which SelectedName treats as no name.
  return i == LB_ERR ? -1 : static_cast<int>(i);
}

void TextList::Select(int index) const {
  SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TextList::Count() const {
  return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
}

// ---- PicturePage --------------------------------------------------------------------------

PicturePage::PicturePage(SettingsWindow& window) : window_(window) {}
PicturePage::~PicturePage() = default;

std::filesystem::path PicturePage::PictureFolder() const {
  return window_.host().ProgramFolder() / "Skin" / "MainPicture";
}

bool PicturePage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroPicturePage", parent)) return false;
  HWND h = hwnd();
  picture_frame_.Create(h, kFrames, "主界面图片设置", BS_GROUPBOX);
  files_.Create(h, kFiles);
  preview_.Create(h, 0, 0, 1, 1, kPreview);
  // Above the frame around it: the picture control clips its siblings above it.
  SetWindowPos(preview_.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  apply_.Create(h, kApply, "应用图片(&C)");
  for (int i = 0; i < 5; ++i) help_[i].Create(h, kLabels, kHelp[i]);
  skin_frame_.Create(h, kFrames, "皮肤设置", BS_GROUPBOX);
  for (int i = 0; i < 2; ++i) skin_[i].Create(h, kLabels, kSkinLines[i]);
  Layout(scale);
  return true;
}

void PicturePage::Layout(const Scale& s) {
  scale_ = s;
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  picture_frame_.Place(
      s.TwRect(kPictureFrame.left, kPictureFrame.top, kPictureFrame.width, kPictureFrame.height));
  files_.Place(
      In(s, kPictureFrame, kFileList.left, kFileList.top, kFileList.width, kFileList.height));
  const ScaledRect pic = In(s, kPictureFrame, kPreviewBox.left + kPreviewInset,
                            kPreviewBox.top + kPreviewInset, kPreviewWidth, kPreviewHeight);
  preview_.SetScale(s.factor());
  preview_.Place(pic.left, pic.top, pic.width(), pic.height());
  // The button is 60 twips wider than the preview box on each side and 60 twips below it. That
  // gives a left of 3750, a width of 1380 and a height of 360, all relative to the frame.
  apply_.Place(In(s, kPictureFrame, kPreviewBox.left - 60,
                  kPreviewBox.top + kPreviewBox.height + 60, kPreviewBox.width + 120, 360));
  // The help lines; the last one is long and takes two lines.
  // The first two stop short of the button beside them.
  for (int i = 0; i < 5; ++i) {
    help_[i].Place(In(s, kPictureFrame, 195, kHelpTop + kHelpLine * i,
                      i < 2 ? 3400 : kPictureFrame.width - 300,
                      i == 4 ? 2 * kHelpLine + 30 : kHelpLine + 30));
  }
  skin_frame_.Place(s.TwRect(kSkinFrame.left, kSkinFrame.top, kSkinFrame.width, kSkinFrame.height));
  skin_[0].Place(In(s, kSkinFrame, 195, 285, kSkinFrame.width - 300, 240));
  skin_[1].Place(In(s, kSkinFrame, 195, 570, kSkinFrame.width - 300, 240));
  for (StdControl* c :
       {static_cast<StdControl*>(&picture_frame_), static_cast<StdControl*>(&files_),
        static_cast<StdControl*>(&apply_), static_cast<StdControl*>(&skin_frame_)}) {
    c->SetFont(font_.get());
  }
  for (Static& l : help_) l.SetFont(font_.get());
  for (Static& l : skin_) l.SetFont(font_.get());
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// The name is relative to the picture folder. The result is true only if that file loaded;
// otherwise the built-in picture is loaded instead and false is returned.
bool PicturePage::Preview(const std::string& name) {
  const bool loaded =
      !name.empty() && preview_.LoadFile((PictureFolder() / PathFromUtf8(name)).wstring());
  // No picture chosen, or a file that cannot be read: the built-in picture, as the drop window
  // shows then.
  if (!loaded) preview_.LoadResource(IDR_DEFAULT_PICTURE);
  preview_.SetAnimate(true);
  preview_.SetTransparent(true);
  preview_.SetStretch(false);
  preview_.Show();
  return loaded;
}

void PicturePage::Fill() {
  // An empty or missing User/Picture value gives an empty name, so the built-in picture is shown.
  Preview(ReadIniValue("User", "Picture", window_.host().ProgramFolder() / kSettingsFileName));
  // Every GIF, BMP and JPEG file of the picture folder, by name; a missing folder lists none.
  names_.clear();
  std::error_code ec;
  // The error_code overloads end the loop on a failure instead of throwing, and the names gathered
  // so far are kept.
  for (std::filesystem::directory_iterator it(PictureFolder(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = PathToUtf8(it->path().filename());
    if (IsPictureFileName(name)) names_.push_back(std::move(name));
  }
  // The order ignores ASCII letter case only, so "b.gif" sorts before "C.jpg".
  std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
    return AsciiLower(a) < AsciiLower(b);
  });
  files_.SetItems(names_);
}

std::string PicturePage::SelectedName() const {
  const int i = files_.Selected();
  // A selection outside names_ gives an empty name, just like no selection.
  return i >= 0 && i < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(i)]
                                                       : std::string();
}

void PicturePage::PreviewSelected() {
  const std::string name = SelectedName();
  // With nothing selected, the preview keeps showing what it shows.
  if (!name.empty()) Preview(name);
}

// The order is refusal, then the load test, then the write, then the host, then the message. A
// failure at the load or the write leaves the settings file and the host unchanged. After a failed
// load, the preview shows the built-in picture.
void PicturePage::Apply() {
  const PicturePlan plan = PlanApplyPicture(SelectedName());
  if (plan.refusal) {
    ShowPageMessage(hwnd(), *plan.refusal, MB_ICONERROR);
    return;
  }
  // A file the picture control cannot read is refused before anything changes.
  if (!Preview(plan.picture)) {
    ShowPageMessage(hwnd(), {"这个图片文件无法读取，图片没有设置。", std::string(kErrorTitle)},
                    MB_ICONERROR);
    return;
  }
  if (!WriteIniValue("User", "Picture", plan.picture,
                     window_.host().ProgramFolder() / kSettingsFileName)) {
    ShowPageMessage(hwnd(), PictureNotSavedMessage(), MB_ICONERROR);
    return;
  }
  window_.host().ApplyPicture(plan.picture);
  ShowPageMessage(hwnd(), {std::string(kPictureAppliedText), std::string(kPictureAppliedTitle)},
                  MB_ICONINFORMATION);
}

LRESULT PicturePage::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The page's WM_PAINT is handled first. The preview is redrawn only after it, so the page's
  // paint cannot cover it.
  if (msg != WM_PAINT) return SettingsPage::HandleMessage(msg, wp, lp);
  // The page does not clip its children (its frames draw only their lines), so the preview is
  // drawn again over the page's paint.
  const LRESULT result = SettingsPage::HandleMessage(msg, wp, lp);
  RedrawWindow(preview_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return result;
}

bool PicturePage::OnCommand(int id, int code, HWND) {
  // A selection change previews the file at once; it is not saved until the apply button is
  // pressed.
  if (id == kFiles && code == LBN_SELCHANGE) {
    PreviewSelected();
    return true;
  }
  if (id == kApply && code == BN_CLICKED) {
    Apply();
    return true;
  }
  return false;
}

// The box is placed with the scale_ saved by the last Layout, so it follows the same scaling as
// the preview placed inside it.
void PicturePage::OnPaint(HDC dc, const RECT&, const RECT&) {
  // The preview's box: the window colour in a sunken edge.
  const ScaledRect b = In(scale_, kPictureFrame, kPreviewBox.left, kPreviewBox.top,
                          kPreviewBox.width, kPreviewBox.height);
  RECT box{b.left, b.top, b.right, b.bottom};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
}

}  // namespace vantro
