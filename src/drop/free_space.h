// The free-space label of the drop window: which drive it shows, and the free bytes of that drive
// as a short text with a unit ("12.34GB", "1023MB", "1023.9990234375KB").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantro {

// The free bytes as text:
//   B >= 2^30                  B / 2^30 cut (never rounded) to two decimals, "GB"
//   100 MiB <= B < 2^30        B / 2^20 in whole numbers (remainder dropped), "MB"
//   1 MiB <= B < 100 MiB       B / 2^20 cut to two decimals, "MB"
//   B < 1 MiB                  B / 1024, not cut, "KB"
// The value is first written with up to 15 significant digits, without trailing zeros, then cut.
std::string FreeSpaceText(uint64_t free_bytes);

// The label's caption: the first two characters of the drive in upper case, then the text
// ("e:\" and 13254788096 bytes give "E:12.34GB").
std::string FreeSpaceLabelText(std::string_view drive, uint64_t free_bytes);

// The drive the label shows (`for_click` false) or that a click on it opens (`for_click` true).
// The setting "default" stands for the drive of the program folder (its first three characters,
// "E:\"); start-up takes "default" in any letter case, the click only exactly as written.
// Any other setting is the drive as stored.
std::string FreeSpaceDrive(std::string_view setting, std::string_view program_folder,
                           bool for_click);

}  // namespace vantro
