// Small whole-file helpers shared by the settings file and the record files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// True when the file exists and carries no write permission (the read-only attribute on
// Windows). Such a file is never written, even by a user whom the system would let through.
bool IsReadOnlyFile(const std::filesystem::path& file);

// The whole file, or nothing when it is no regular file or cannot be read to its end.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes `bytes` into a scratch file next to `target` ("<name>.tmp") and puts it in place of
// target in one atomic step. False when anything fails; target is then as it was.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace vantro
