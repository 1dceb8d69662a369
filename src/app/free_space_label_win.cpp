/*
 * Keeps the drive setting and program folder from Start and computes the label text once there. It
 * paints that text into a fixed box scaled from twips, and reopens the drive on a click.
 */
#include "app/free_space_label_win.h"

#include "base/high_contrast_win.h"

#include <utility>

#include "app/explorer_win.h"
#include "base/handles_win.h"
#include "data/wide_win.h"
#include "drop/free_space.h"
#include "drop/free_space_win.h"

namespace vantro {

void FreeSpaceLabel::Start(std::string setting, std::string program_folder) {
  setting_ = std::move(setting);
  program_folder_ = std::move(program_folder);
  // With for_click false this resolves the drive whose free space is shown; Open resolves it again
  // with for_click true rather than reusing this result.
  const std::string drive = FreeSpaceDrive(setting_, program_folder_, /*for_click=*/false);
  text_ = FreeSpaceLabelText(drive, DiskFreeBytes(drive));
}

RECT FreeSpaceLabel::Box(const Scale& scale) {
  const ScaledRect r = scale.TwRect(540, 90, 1080, 195);
  return RECT{r.left, r.top, r.right, r.bottom};
}

void FreeSpaceLabel::Paint(HDC dc, const Scale& scale, HFONT font) const {
  RECT box = Box(scale);
  const std::wstring text = Widen(text_);
  SelectGuard select(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // Only under high contrast is the box filled with the system window colour; otherwise the
  // transparent mode leaves the background visible behind the text.
  if (HighContrastOn()) FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  SetTextColor(dc, ContrastColor(RGB(255, 255, 255), COLOR_WINDOWTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void FreeSpaceLabel::Open() const {
  OpenInExplorer(FreeSpaceDrive(setting_, program_folder_, /*for_click=*/true));
}

}  // namespace vantro
