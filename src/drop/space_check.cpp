/*
 * Decides, by path text alone, where a copy or a move takes room, and words the no-room question;
 * every system query comes through the VolumeOf and FreeBytesOf functions handed in. PlanSpace
 * maps each dropped name to an index into SpacePlan::volumes, the caller sums the bytes per index,
 * and FindShortfalls compares those sums, index for index, with each volume's free bytes.
 * NoRoomQuestion then turns the shortfalls into text.
 */
#include "drop/space_check.h"

#include <unordered_map>

#include "drop/free_space.h"

namespace vantro {

namespace {

char AsciiLower(char c) {
  // Only A to Z fold; any other byte, including those of multi-byte UTF-8, is compared as it
  // stands.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string_view WithoutTrailingSeparator(std::string_view path) {
  while (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  return path;
}

// The size as the free-space label writes it, with the exact bytes when asked.
std::string SizeText(uint64_t bytes, bool exact) {
  std::string text = FreeSpaceText(bytes);
  if (exact) text += "（" + std::to_string(bytes) + " 字节）";
  return text;
}

}  // namespace

bool SameVolume(std::string_view a, std::string_view b) {
  a = WithoutTrailingSeparator(a);
  b = WithoutTrailingSeparator(b);
  // Trimming and folding keep lengths, so unequal lengths already differ: "C:\" and "c:" both
  // become two characters and match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string_view FolderOf(std::string_view path) {
  const std::string_view trimmed = WithoutTrailingSeparator(path);
  const size_t slash = trimmed.find_last_of("\\/");
  // A path with no separator comes back untrimmed; a bare drive root "C:\" trims to "C:", finds no
  // separator, and is returned whole.
  if (slash == std::string_view::npos) return path;
  // "C:\a" -> "C:\": a drive's root keeps its separator.
  if (slash == 2 && trimmed[1] == ':') return trimmed.substr(0, 3);
  return trimmed.substr(0, slash);
}

SpacePlan PlanSpace(const DropPlan& plan, const std::vector<std::string>& names,
                    const VolumeOf& volume_of) {
  SpacePlan space;
  space.volume_of_name.assign(names.size(), SpacePlan::kNoRoom);
  // Every name stays at kNoRoom and no volume is listed, so any() is false and nothing is counted.
  if (plan.refused || (plan.func != kFoCopy && plan.func != kFoMove)) return space;

  // Per target: its volume's index in `space.volumes` (added when a name first needs it), and
  // its volume's path.
  constexpr uint32_t kNotAsked = 0xFFFFFFFE;
  std::vector<uint32_t> index_of_target(plan.targets.size(), kNotAsked);
  std::vector<std::string> volume_of_target(plan.targets.size());
  // The volumes of the folders the names lie in: mostly one folder for the whole drop.
  std::unordered_map<std::string_view, std::string> source_volumes;
  // One-entry cache over source_volumes: names from the folder just looked up skip the hash. The
  // pointer stays good as the map grows, because unordered_map does not move its elements.
  std::string_view last_folder;
  const std::string* last_volume = nullptr;

  for (const ShellRequest& request : plan.requests) {
    if (index_of_target[request.target] == kNotAsked) {
      volume_of_target[request.target] = volume_of(plan.targets[request.target].path);
      index_of_target[request.target] = SpacePlan::kNoRoom;
    }
    const std::string& target_volume = volume_of_target[request.target];
    if (target_volume.empty()) continue;  // no free space to compare with
    for (size_t i = request.first; i < request.first + request.count && i < names.size(); ++i) {
      if (plan.func == kFoMove) {
        const std::string_view folder = FolderOf(names[i]);
        // The null check forces the first lookup even when the first folder equals the empty
        // last_folder.
        if (last_volume == nullptr || folder != last_folder) {
          auto [it, added] = source_volumes.try_emplace(folder);
          if (added) it->second = volume_of(std::string(folder));
          last_folder = folder;
          last_volume = &it->second;
        }
        if (!last_volume->empty() && SameVolume(*last_volume, target_volume)) continue;
      }
      uint32_t& index = index_of_target[request.target];
      // A target gets its index only when some name needs room, and two targets on one volume
      // share it: "D:\x" and "D:\y", both on "D:\", both get index 0.
      if (index == SpacePlan::kNoRoom) {
        for (uint32_t v = 0; v < space.volumes.size(); ++v) {
          if (SameVolume(space.volumes[v], target_volume)) index = v;
        }
        if (index == SpacePlan::kNoRoom) {
          index = static_cast<uint32_t>(space.volumes.size());
          space.volumes.push_back(target_volume);
        }
      }
      space.volume_of_name[i] = index;
    }
  }
  return space;
}

std::vector<Shortfall> FindShortfalls(const std::vector<std::string>& volumes,
                                      const std::vector<uint64_t>& needed,
                                      const FreeBytesOf& free_bytes) {
  std::vector<Shortfall> out;
  for (size_t i = 0; i < volumes.size() && i < needed.size(); ++i) {
    // A volume that needs nothing is not asked for its free space.
    if (needed[i] == 0) continue;
    const std::optional<uint64_t> free = free_bytes(volumes[i]);
    // Equal counts as room: needing 100 bytes with 100 free is no shortfall.
    if (free && *free < needed[i]) out.push_back({volumes[i], needed[i], *free});
  }
  return out;
}

std::string NoRoomQuestion(const std::vector<Shortfall>& shortfalls) {
  std::string text = "目标磁盘空间不足……是否继续？";
  for (const Shortfall& s : shortfalls) {
    // Both sizes reading alike would say nothing: the bytes tell them apart.
    const bool exact = FreeSpaceText(s.needed) == FreeSpaceText(s.free);
    text += "\n";
    if (shortfalls.size() > 1) text += s.volume + " ";
    text += "需要 " + SizeText(s.needed, exact) + "，可用 " + SizeText(s.free, exact) + "。";
  }
  return text;
}

std::string CountProgressText(uint64_t files, uint64_t bytes) {
  return "已统计 " + std::to_string(files) + " 个文件，共 " + FreeSpaceText(bytes);
}

}  // namespace vantro
