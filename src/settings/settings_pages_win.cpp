#include "settings/settings_pages_win.h"

#include "controls/std_controls_win.h"
#include "settings/auto_sort_page_win.h"
#include "settings/folder_page_win.h"

namespace vantro {
namespace {

// A page whose settings come in a later version: a panel with one line saying so.
class LaterPage : public SettingsPage {
 public:
  bool Create(HWND parent, const Scale& scale) override {
    if (!CreatePanel(L"VantroLaterPage", parent)) return false;
    note_.Create(hwnd(), 1, "这一页的设置将在以后的版本中提供。");
    Layout(scale);
    return true;
  }
  void Fill() override {}
  void Layout(const Scale& scale) override {
    font_ = CreateScaledFont(scale, L"宋体", 9);
    note_.SetFont(font_.get());
    note_.Place(scale.PxRect(16, 16, 340, 20));
  }

 private:
  Static note_;
  UniqueFont font_;
};

}  // namespace

std::array<std::unique_ptr<SettingsPage>, 4> MakeSettingsPages(SettingsWindow& window) {
  return {std::make_unique<LaterPage>(), std::make_unique<FolderPage>(window),
          std::make_unique<AutoSortPage>(window), std::make_unique<LaterPage>()};
}

}  // namespace vantro
