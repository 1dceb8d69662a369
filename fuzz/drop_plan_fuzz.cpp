// PlanDrop for any dropped names and any auto-sort rules: a plan that is not refused has
// requests that take every name exactly once, in drop order, each to a target of the plan, but
// for the names set aside as too long for the shell. The drag bubble's text for the plan says
// something whenever there are names, and the folder names in it are never longer than their
// limit. Where the plan's names take room (PlanSpace): each name on its own target's volume or
// nowhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drop/drop_plan.h"
#include "drop/drop_preview.h"
#include "drop/space_check.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

size_t Characters(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (i == 0 || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  vantro::DropState state;
  state.operation = static_cast<vantro::Operation>(data[0] % 4);
  state.current_folder_id = static_cast<int16_t>(data[1] % 3);  // 0 = auto sort
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

  // Up to the first NUL: the names, one a line; after it: the rules, two lines each (extension,
  // path); the first rule is the default. A folder target comes from the first name.
  const size_t nul = rest.find('\0');
  const std::vector<std::string> names = SplitLines(rest.substr(0, nul));
  std::vector<vantro::ExtSortRecord> rules;
  if (nul != std::string_view::npos) {
    const std::vector<std::string> lines = SplitLines(rest.substr(nul + 1));
    for (size_t i = 0; i + 1 < lines.size(); i += 2) rules.push_back({lines[i], lines[i + 1]});
  }
  state.current_folder_path = rules.empty() ? "C:\\Target\\" : rules.front().ExtPath;
  state.program_folder = "D:\\Vantro\\";

  int rule_reads = 0;
  const vantro::RuleReader read_rules = [&] {
    ++rule_reads;
    return rules;
  };
  const vantro::FolderTest folder_exists = [](const std::string& path) {
    return path.find('x') == std::string::npos;
  };
  const vantro::DropPlan plan = vantro::PlanDrop(state, names, read_rules, folder_exists);
  FUZZ_CHECK(rule_reads <= 1);
  const std::string text =
      vantro::PreviewText(state, names.empty() ? "" : names.front(), plan, names.size());
  FUZZ_CHECK(text.empty() == names.empty());
  for (const std::string& name : names) {
    // "…" is one character.
    FUZZ_CHECK(Characters(vantro::ShortFolderName(name)) <= vantro::kPreviewNameChars);
  }

  // A drive's root is its volume; a path naming no drive has none that can be told.
  const auto volume_of = [](const std::string& path) {
    return vantro::IsAbsoluteTarget(path) ? path.substr(0, 3) : std::string();
  };
  const vantro::SpacePlan space = vantro::PlanSpace(plan, names, volume_of);
  FUZZ_CHECK(space.volume_of_name.size() == names.size());
  for (const vantro::ShellRequest& request : plan.requests) {
    const std::string target_volume = volume_of(plan.targets[request.target].path);
    for (size_t i = request.first; i < request.first + request.count && i < names.size(); ++i) {
      const uint32_t v = space.volume_of_name[i];
      if (v == vantro::SpacePlan::kNoRoom) {
        // Only a move within one volume, a delete or an unknown target take no room.
        FUZZ_CHECK(plan.func == vantro::kFoDelete || target_volume.empty() ||
                   (plan.func == vantro::kFoMove &&
                    vantro::SameVolume(volume_of(std::string(vantro::FolderOf(names[i]))),
                                       target_volume)));
      } else {
        FUZZ_CHECK(v < space.volumes.size());
        FUZZ_CHECK(vantro::SameVolume(space.volumes[v], target_volume));
      }
    }
  }
  // The names set aside take no room.
  for (const uint32_t i : plan.too_long) {
    FUZZ_CHECK(i >= names.size() || space.volume_of_name[i] == vantro::SpacePlan::kNoRoom);
  }
  if (plan.refused || state.operation == vantro::Operation::kNone) return 0;

  // In drop order, each name is in one request or set aside as too long for the shell.
  uint32_t next = 0;
  size_t aside = 0;
  const auto skip_aside = [&] {
    while (aside < plan.too_long.size() && plan.too_long[aside] == next) {
      ++next;
      ++aside;
    }
  };
  for (const vantro::ShellRequest& request : plan.requests) {
    skip_aside();
    FUZZ_CHECK(request.first == next);
    FUZZ_CHECK(request.count > 0);
    FUZZ_CHECK(request.target < plan.targets.size());
    next += request.count;
  }
  skip_aside();
  FUZZ_CHECK(next == names.size() && aside == plan.too_long.size());
  // Copy and move never go to an empty or relative target.
  if (state.operation != vantro::Operation::kDelete) {
    for (const vantro::ShellRequest& request : plan.requests) {
      FUZZ_CHECK(vantro::IsAbsoluteTarget(plan.targets[request.target].path));
    }
  }
  for (const std::string& name : names) {
    const std::string_view ext = vantro::ExtensionOf(name);
    FUZZ_CHECK(ext.empty() || ext.front() == '.');
    FUZZ_CHECK(std::string_view(name).substr(name.size() - ext.size()) == ext);
    (void)vantro::LowerCase(name);
  }
  return 0;
}
