// What the drop window takes from the settings file when it starts, with a safe built-in value
// for every key that is missing or not of the expected form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "picture/scale.h"
#include "drop/operation.h"

namespace vantro {

// A decimal number in the settings file's form: blanks around it, an optional sign, digits and an
// optional "." with more digits. Anything else is no number.
std::optional<double> ParseSettingNumber(std::string_view text);
// A truth value: a number (true when not 0) or the words True and False, in any letter case.
std::optional<bool> ParseSettingBool(std::string_view text);

// Plain decimal text of a position in twips, as exit writes it (2250, or 2250.5 when fractional).
std::string TwipsText(double twips);

struct StartupSettings {
  // Position in twips; missing means "not stored": the window then takes its built-in place.
  std::optional<double> left_twips;
  std::optional<double> top_twips;
  std::string picture;       // file name inside Skin\MainPicture
  std::string skin_file;     // outline file inside Skin
  std::string skin_picture;  // "default" (exactly) keeps the built-in background
  bool always_on_top = true;
  bool window_alpha_view = false;
  std::optional<uint8_t> alpha;  // only while translucency is on and the stored value is 1..255
  int scroll_speed_ms = 30;      // 0 stops the caption
  std::string view_free_space_drive;
  Operation operation = Operation::kNone;
  int16_t folder_id = 0;  // 0 = auto sort; never negative
};

using SettingReader = std::function<std::string(std::string_view section, std::string_view key)>;

// Reads every key start-up needs, in the order start-up reads them.
StartupSettings ReadStartupSettings(const SettingReader& read);

}  // namespace vantro
