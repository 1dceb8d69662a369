// The fixture of the tests that drive the settings center: a drop window started from a program
// folder of its own with its settings center open, and the program's message boxes answered
// with `answer_` and written down in `asked_` as "title|text".
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/drop_window_win.h"
#include "controls/item_list_win.h"
#include "base/message_box_win.h"
#include "settings/settings_window_win.h"
#include "util/data_test_util.h"
#include "util/win_test_util.h"

namespace vantro::testing {

// A click on list item `item` (1-based), as the user makes it: scrolled into view, pressed and
// released at its middle.
inline void ClickListItem(ItemList& list, int item) {
  SendMessageW(list.list_view(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(item - 1), FALSE);
  RECT r{};
  r.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list.list_view(), LVM_GETITEMRECT, static_cast<WPARAM>(item - 1),
                           reinterpret_cast<LPARAM>(&r)));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(list.list_view(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list.list_view(), WM_LBUTTONUP, 0, at);
  PumpMessages();
}

class SettingsCenterTest : public ::testing::Test {
 protected:
  // Starts the drop window from `dir_` (seeded by the test's SetUp before) and opens the
  // settings center; with `answer`, the message boxes are answered from then on.
  void OpenSettingsCenter(bool answer = true) {
    form_ = std::make_unique<DropWindow>(dir_.path());
    ASSERT_TRUE(form_->Start());
    PumpMessages();
    form_->OpenSettings();
    PumpMessages();
    ASSERT_NE(form_->settings(), nullptr);
    if (!answer) return;
    answering_ = true;
    previous_ =
        SetMessageResponder([this](HWND, std::string_view text, std::string_view title, UINT) {
          asked_.push_back(std::string(title) + "|" + std::string(text));
          return answer_;
        });
  }

  void TearDown() override {
    if (answering_) SetMessageResponder(previous_);
    if (form_) form_->ReleaseHotKeys();
    form_.reset();
    PumpMessages();
  }

  // A click on a page button; the page, as its own type.
  void ClickPage(SettingsWindow::Page page) {
    SendMessageW(form_->settings()->page_button(page), BM_CLICK, 0, 0);
    PumpMessages();
  }
  template <typename Page>
  Page& ShowPage(SettingsWindow::Page page) {
    ClickPage(page);
    return *static_cast<Page*>(form_->settings()->page_panel(page));
  }

  TempFolder dir_;
  std::unique_ptr<DropWindow> form_;
  std::vector<std::string> asked_;
  int answer_ = IDYES;

 private:
  MessageResponder previous_;
  bool answering_ = false;
};

}  // namespace vantro::testing
