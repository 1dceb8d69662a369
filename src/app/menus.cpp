#include "app/menus.h"

#include <cmath>
#include <limits>

#include "app/startup_settings.h"
#include "resource_ids.h"
#include "vantro_version.h"

namespace vantro {

namespace {

constexpr MenuPicture Icon(int id) {
  return MenuPicture{MenuPicture::Kind::kIcon, id, 0};
}
constexpr MenuPicture Masked(int id) {
  return MenuPicture{MenuPicture::Kind::kMaskedBitmap, id, VANTRO_IM_MASK_COLOR};
}
constexpr MenuEntry Item(std::string_view caption, MenuPicture picture, uint32_t color) {
  return MenuEntry{false, caption, picture, color};
}
constexpr MenuEntry kSeparator{true, {}, {}, 0};

constexpr MenuEntry kMainMenu[] = {
    Item("Vantro", Icon(IDI_SMILE), kMenuRed),
    Item(VANTRO_NAME_VERSION, Icon(IDI_FLAG), kMenuBlack),
    kSeparator,
    Item("备份收藏夹", Icon(IDI_WEB), kMenuBlack),
    Item("恢复收藏夹", Icon(IDI_FOLDER), kMenuBlack),
    kSeparator,
    Item("设置中心", Icon(IDI_SETTINGS), kMenuBlack),
    kSeparator,
    Item("退出本软件", Icon(IDI_EXIT), kMenuBlack),
    kSeparator,
    Item("撤销上次操作", Icon(IDI_UNDO), kMenuBlack),
};

// The pictures are crossed on purpose: copy shows Im3 (two documents), delete Im1 (a cross).
constexpr MenuEntry kOperationMenu[] = {
    Item("复制", Masked(IDB_IM3), kMenuBlack),    Item("移动", Masked(IDB_IM2), kMenuBlack),
    Item("删除", Masked(IDB_IM1), kMenuRed),      Item("加密复制", Icon(IDI_LOCK), kMenuBlack),
    Item("加密移动", Icon(IDI_LOCK), kMenuBlack),
};

constexpr MainMenuAction kMainActions[] = {
    MainMenuAction::kAbout,
    MainMenuAction::kThanks,
    MainMenuAction::kBackupFavorites,
    MainMenuAction::kRestoreFavorites,
    MainMenuAction::kSettings,
    MainMenuAction::kExit,
    MainMenuAction::kUndo,
};
constexpr OperationMenuAction kOperationActions[] = {
    OperationMenuAction::kCopy,          OperationMenuAction::kMove,
    OperationMenuAction::kDelete,        OperationMenuAction::kEncryptedCopy,
    OperationMenuAction::kEncryptedMove,
};

}  // namespace

std::span<const MenuEntry> MainMenuEntries() {
  return kMainMenu;
}

std::span<const MenuEntry> OperationMenuEntries() {
  return kOperationMenu;
}

int MenuItemCount(std::span<const MenuEntry> entries) {
  int count = 0;
  for (const MenuEntry& entry : entries) count += entry.separator ? 0 : 1;
  return count;
}

MainMenuAction MainMenuActionAt(int index) {
  if (index < 1 || index > static_cast<int>(std::size(kMainActions))) return MainMenuAction::kNone;
  return kMainActions[index - 1];
}

OperationMenuAction OperationMenuActionAt(int index) {
  if (index < 1 || index > static_cast<int>(std::size(kOperationActions))) {
    return OperationMenuAction::kNone;
  }
  return kOperationActions[index - 1];
}

int MenuTranslucency(std::string_view text) {
  const auto number = ParseSettingNumber(text);
  if (!number) return 0;
  const double value = std::floor(*number);
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

void FillMenu(MenuBuilder& menu, std::span<const MenuEntry> entries, int translucency) {
  menu.Clear();
  menu.Prepare(MenuItemCount(entries));
  for (const MenuEntry& entry : entries) {
    if (entry.separator) {
      menu.AddSeparator();
    } else {
      menu.AddItem(entry);
    }
  }
  menu.SetTranslucency(translucency);
}

std::string AboutText() {
  // Line by line: Chinese name, English name, version, free of charge, -, author, mail, instant
  // messaging, -, friends, -, reports and suggestions (ends with three spaces), improvement and
  // thanks, -.
  return "文件快投\n"
         "Vantro\n" VANTRO_NAME_VERSION
         "\n"
         "本软件为免费软件，欢迎自由使用。\n"
         "\n"
         "作者：Vantro 团队\n"
         "电子邮件：vantro-team@example.org\n"
         "QQ：无\n"
         "\n"
         "感谢每一位试用和测试本软件的用户！\n"
         "\n"
         "如果您发现错误或有任何建议，欢迎来信告诉我们。   \n"
         "我们会继续改进本软件，谢谢您的支持！\n";
}

std::string ThanksText() {
  return VANTRO_NAME_VERSION
      "\n"
      "\n"
      "感谢所有使用 Vantro 的朋友！\n"
      "您的每一条意见和建议都让它变得更好。\n"
      "\n"
      "Vantro 团队\n"
      "vantro-team@example.org";
}

}  // namespace vantro
