#include "drop/free_space.h"

#include <cstdio>

#include "data/encoding.h"

namespace vantro {

namespace {

constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = kKiB * 1024;
constexpr uint64_t kGiB = kMiB * 1024;

// Up to 15 significant digits, no trailing zeros, "." as the decimal point, no exponent for the
// values that occur here (a count of bytes divided by a power of two).
std::string NumberText(double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
  if (n <= 0 || n >= static_cast<int>(sizeof buffer)) return "0";
  return std::string(buffer, static_cast<size_t>(n));
}

// Keeps at most two characters after the first ".", dropping the rest without rounding.
std::string CutToTwo(std::string text) {
  const size_t dot = text.find('.');
  if (dot != std::string::npos && text.size() > dot + 3) text.resize(dot + 3);
  return text;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string FreeSpaceText(uint64_t free_bytes) {
  const double bytes = static_cast<double>(free_bytes);
  if (free_bytes >= kGiB) return CutToTwo(NumberText(bytes / static_cast<double>(kGiB))) + "GB";
  if (free_bytes >= 100 * kMiB) return std::to_string(free_bytes / kMiB) + "MB";
  if (free_bytes >= kMiB) return CutToTwo(NumberText(bytes / static_cast<double>(kMiB))) + "MB";
  return NumberText(bytes / static_cast<double>(kKiB)) + "KB";
}

std::string FreeSpaceLabelText(std::string_view drive, uint64_t free_bytes) {
  return AsciiUpper(FirstChars(drive, 2)) + FreeSpaceText(free_bytes);
}

std::string FreeSpaceDrive(std::string_view setting, std::string_view program_folder,
                           bool for_click) {
  const bool is_default =
      for_click ? setting == "default" : EqualsIgnoreAsciiCase(setting, "default");
  if (is_default) return std::string(FirstChars(program_folder, 3));
  return std::string(setting);
}

}  // namespace vantro
