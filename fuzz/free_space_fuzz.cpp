// FreeSpaceText of any count of bytes against a small reference: the unit the count calls for,
// a plain decimal number, and a value that is the exact one cut (not rounded) to its decimals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drop/free_space.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t bytes = 0;
  std::memcpy(&bytes, data, size < sizeof bytes ? size : sizeof bytes);
  // Small counts are where the units change: let the second half of the inputs pick them.
  if (size > sizeof bytes && (data[sizeof bytes] & 1)) bytes %= uint64_t{1} << 31;

  const std::string text = vantro::FreeSpaceText(bytes);
  FUZZ_CHECK(text.size() > 2);
  const std::string unit = text.substr(text.size() - 2);
  const std::string number = text.substr(0, text.size() - 2);

  long double scale = 1024.0L;
  std::string want_unit = "KB";
  size_t max_decimals = 10;
  if (bytes >= (uint64_t{1} << 30)) {
    scale = 1073741824.0L;
    want_unit = "GB";
    max_decimals = 2;
  } else if (bytes >= 100 * (uint64_t{1} << 20)) {
    scale = 1048576.0L;
    want_unit = "MB";
    max_decimals = 0;
  } else if (bytes >= (uint64_t{1} << 20)) {
    scale = 1048576.0L;
    want_unit = "MB";
    max_decimals = 2;
  }
  FUZZ_CHECK(unit == want_unit);

  // Digits with at most one ".", which has digits after it.
  FUZZ_CHECK(!number.empty());
  FUZZ_CHECK(number.find_first_not_of("0123456789.") == std::string::npos);
  const size_t dot = number.find('.');
  if (dot != std::string::npos) {
    FUZZ_CHECK(number.find('.', dot + 1) == std::string::npos);
    FUZZ_CHECK(dot > 0);
    FUZZ_CHECK(number.size() - dot - 1 >= 1);
    FUZZ_CHECK(number.size() - dot - 1 <= max_decimals);
    // Written without trailing zeros, then cut: a cut may leave zeros at the end ("1.00GB").
    if (max_decimals > 2) FUZZ_CHECK(number.back() != '0');
  }

  const long double exact = static_cast<long double>(bytes) / scale;
  const long double shown = std::strtold(number.c_str(), nullptr);
  if (want_unit == "KB") {
    FUZZ_CHECK(shown == exact);  // at most 14 significant digits: written exactly
  } else if (max_decimals == 0) {
    FUZZ_CHECK(shown == std::floor(exact));
  } else {
    // Cut to two decimals: never more than the exact value, and less by under 0.01. The
    // 15-significant-digit writing that comes first may round up in the last of those digits
    // (a drive of 100 TiB and more), so that much is allowed above.
    const long double slack = exact * 1e-14L;
    FUZZ_CHECK(shown <= exact + slack);
    FUZZ_CHECK(shown > exact - 0.01L - slack);
    if (bytes < (uint64_t{1} << 46)) FUZZ_CHECK(shown <= exact);
  }
  return 0;
}
