// Room on the target disks before a copy or a move: which dropped items take room on which
// volume, the sums against the free space, and the question when a volume lacks room. The
// counting itself (walking folder trees) is the window layer's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drop/drop_plan.h"

namespace vantro {

inline constexpr char kNoRoomTitle[] = "空间不足";
inline constexpr char kCountWindowTitle[] = "统计所需空间";

// The volume (its root path, "C:\", "\\server\share\", "\\?\Volume{...}\") that holds a path;
// "" when the system cannot tell.
using VolumeOf = std::function<std::string(const std::string& path)>;

// Where the items of a drop take room.
struct SpacePlan {
  static constexpr uint32_t kNoRoom = 0xFFFFFFFF;
  // The target volumes that some item takes room on, each once.
  std::vector<std::string> volumes;
  // Per dropped name: the index into `volumes` of the volume it takes room on, or kNoRoom.
  std::vector<uint32_t> volume_of_name;
  // Whether any item takes room, that is whether anything is to be counted.
  bool any() const { return !volumes.empty(); }
};

// Whether two volume paths name one volume: equal ignoring ASCII case and a trailing "\".
bool SameVolume(std::string_view a, std::string_view b);

// Where the dropped names take room. A copy takes room for every name on its target's volume; a
// move only for a name whose volume differs from its target's (within one volume it only
// renames); a delete or a refused plan takes none. A target whose volume cannot be told is left
// out (its free space cannot be asked either); a name whose own volume cannot be told counts as
// coming from another volume. `volume_of` is asked once per target and once per distinct folder
// that holds dropped names (a dropped item is taken to lie on its folder's volume).
SpacePlan PlanSpace(const DropPlan& plan, const std::vector<std::string>& names,
                    const VolumeOf& volume_of);

// The folder holding a path, without its trailing "\" ("C:\a\b.txt" -> "C:\a", "C:\a" -> "C:\");
// the path itself when it has no folder part.
std::string_view FolderOf(std::string_view path);

// a + b, kept at the largest value instead of wrapping.
inline uint64_t AddSaturating(uint64_t a, uint64_t b) {
  return a + b < a ? UINT64_MAX : a + b;
}

// A volume without room for what goes to it.
struct Shortfall {
  std::string volume;
  uint64_t needed = 0;
  uint64_t free = 0;
  bool operator==(const Shortfall&) const = default;
};

// The free bytes of a volume; nothing when it cannot be asked.
using FreeBytesOf = std::function<std::optional<uint64_t>(const std::string& volume)>;

// The volumes whose free bytes are fewer than `needed` (by index of `volumes`), in that order.
// A volume whose free space cannot be asked is taken to have room: the drop then goes on as it
// would without the check.
std::vector<Shortfall> FindShortfalls(const std::vector<std::string>& volumes,
                                      const std::vector<uint64_t>& needed,
                                      const FreeBytesOf& free_bytes);

// The question for volumes without room: "目标磁盘空间不足……是否继续？", then one line per
// volume with the bytes needed and free ("需要 1.2GB，可用 300MB。"), the volume first when more
// than one lacks room. Sizes are written as the free-space label writes them; when both read
// the same, the exact bytes follow.
std::string NoRoomQuestion(const std::vector<Shortfall>& shortfalls);

// The line of the counting window: "已统计 1234 个文件，共 12.34MB".
std::string CountProgressText(uint64_t files, uint64_t bytes);

}  // namespace vantro
