// ParseUndoRecord for any bytes: a record it accepts holds full paths only and is written back
// and read again unchanged, and PlanUndo over it, with a disk made from the same bytes, accounts
// for every item once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drop/undo_record.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto record = vantro::ParseUndoRecord(bytes);
  if (!record) return 0;
  FUZZ_CHECK(vantro::ParseUndoRecord(vantro::FormatUndoRecord(*record)) == record);
  // Only full paths: a drive and ":", or a server's share.
  const auto full = [](const std::string& path) {
    return path.starts_with("\\\\") || (path.size() >= 3 && path[1] == ':');
  };
  for (const vantro::UndoItem& item : record->items) {
    FUZZ_CHECK(full(item.source) && (item.target.empty() || full(item.target)));
  }

  // A path is there when its length is odd, a folder when it also ends with "\", with a stamp
  // from its length.
  const vantro::PathLookup lookup = [](const std::string& path) -> std::optional<vantro::PathInfo> {
    if (path.size() % 2 == 0) return std::nullopt;
    vantro::PathInfo info;
    info.folder = path.back() == '\\';
    if (!info.folder) info.stamp = {path.size(), path.size() * 7};
    return info;
  };
  const vantro::UndoPlan plan = vantro::PlanUndo(*record, lookup);
  size_t made = 0, removals = 0;
  for (const vantro::UndoItem& item : record->items) {
    made += item.kind == vantro::UndoKind::kMadeFolder ? 1 : 0;
  }
  for (const vantro::UndoStep& step : plan.steps) {
    FUZZ_CHECK(step.item < record->items.size());
    const vantro::UndoItem& item = record->items[step.item];
    removals += step.action == vantro::UndoAction::kRemoveFolder ? 1 : 0;
    // Nothing goes back over something that is there, nor is a kept copy taken away.
    if (step.action == vantro::UndoAction::kMoveBack ||
        step.action == vantro::UndoAction::kRestore) {
      FUZZ_CHECK(!lookup(step.to));
    }
    if (step.action == vantro::UndoAction::kRecycle) FUZZ_CHECK(!item.existed_before);
  }
  FUZZ_CHECK(removals <= made);
  FUZZ_CHECK(plan.steps.size() - removals + plan.skipped.size() == record->items.size() - made);
  (void)vantro::UndoSkipMessage(plan.skipped);
  return 0;
}
