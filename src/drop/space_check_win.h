// Room on the target disks before a copy or a move: the dropped items are counted (folders by
// walking their trees, on a thread of their own, with a small window that shows how far the
// count has come once it takes longer than a moment and that can cancel it), the sums compared
// with each target volume's free space, and the user asked when one lacks room.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drop/drop_plan.h"

namespace vantro {

// How long a count may take before its window shows.
inline constexpr DWORD kCountWindowDelayMs = 300;

// What the count came to.
enum class SpaceAnswer {
  kGoOn,      // every target has room, or the user chose to go on
  kStop,      // a target lacks room and the user said no
  kCancelled  // the user cancelled the count
};

// Counts what the drop puts on each target volume and, when a volume has fewer free bytes,
// asks `go_on` whether to go on all the same (the question: NoRoomQuestion). `names` and
// `wide_names` are the dropped names in both forms, in drop order. A count that takes longer
// than kCountWindowDelayMs shows its window, owned by `owner`, unless `count_window` is false.
// Nothing on disk changes here.
using NoRoomAnswer = std::function<bool(const std::string& question)>;
SpaceAnswer CheckDropSpace(HWND owner, const DropPlan& plan, const std::vector<std::string>& names,
                           const std::vector<std::wstring>& wide_names, const NoRoomAnswer& go_on,
                           bool count_window = true);

// The volume root that holds a path ("C:\", "\\server\share\"), asked of the system; for a path
// that does not exist yet, that of its nearest folder that does. "" when the system cannot tell.
std::string VolumeOfPath(const std::string& path);

// The bytes of a volume free for the calling user; nothing when it cannot be asked.
std::optional<uint64_t> VolumeFreeBytes(const std::string& volume);

// Seams for tests. The free-space query stands in for VolumeFreeBytes (nullptr: the system
// again); the count hook runs on the counting thread as it opens each folder. Each returns the
// one it replaces.
using FreeSpaceQuery = std::optional<uint64_t> (*)(const std::string& volume);
FreeSpaceQuery SetFreeSpaceQuery(FreeSpaceQuery query);
using CountHook = void (*)();
CountHook SetCountHook(CountHook hook);

// The counting window on show, if any (for tests).
HWND CountWindowHandle();

}  // namespace vantro
