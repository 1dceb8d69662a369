#include "data/file_io.h"

#include <fstream>
#include <system_error>

#include "data/file_replace.h"

namespace vantro {

namespace fs = std::filesystem;

bool IsReadOnlyFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::exists(status)) return false;
  constexpr fs::perms kWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & kWrite) == fs::perms::none;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  // A folder in the file's place is no file (some systems would open it and report a length
  // that is no length).
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  // A read that stops early (a medium that fails, a file cut meanwhile) is no whole file: its
  // caller might write the shorter text back.
  if (in.gcount() != size) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  if (IsReadOnlyFile(target)) return false;
  fs::path scratch = target;
  scratch += ".tmp";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(scratch, ec);
      return false;
    }
  }
  if (!ReplaceFileAtomically(scratch, target)) {
    std::error_code ec;
    fs::remove(scratch, ec);
    return false;
  }
  return true;
}

}  // namespace vantro
