/*
 * Writes the undo record as CRLF text lines of tab-separated fields and reads it back, then turns
 * a record into an undo plan and into the text shown to the user. FormatUndoRecord writes a
 * header, a time line, an item count, one seven-field line per item and an end line.
 * ParseUndoRecord accepts only that shape (an LF alone also ends a line) and refuses the whole
 * record on any bad line, bad path or stray byte. PlanUndo asks a PathLookup about each item's
 * paths as they are now and sorts the items into steps or skips, which UndoSkipMessage words;
 * UndoQuestion sums the record up by kind and folder names.
 */
#include "drop/undo_record.h"

#include <algorithm>
#include <charconv>

#include "data/encoding.h"
#include "data/sort_rules.h"

namespace vantro {

namespace {

// The second field is a format number; the whole line must match, so a record with any other
// number is refused.
constexpr std::string_view kHeader = "VantroUndo\t1";
constexpr std::string_view kEnd = "end";

std::string_view KindWord(UndoKind kind) {
  switch (kind) {
    case UndoKind::kCopy:
      return "copy";
    case UndoKind::kMove:
      return "move";
    case UndoKind::kRecycle:
      return "recycle";
    case UndoKind::kMadeFolder:
      return "made";
  }
  // A value outside the four kinds is written as "copy".
  return "copy";
}

std::optional<UndoKind> KindFromWord(std::string_view word) {
  if (word == "copy") return UndoKind::kCopy;
  if (word == "move") return UndoKind::kMove;
  if (word == "recycle") return UndoKind::kRecycle;
  if (word == "made") return UndoKind::kMadeFolder;
  return std::nullopt;
}

bool FitsInLine(std::string_view path) {
  // The length 4 keeps the NUL in the set; the literal alone would end before it.
  return path.find_first_of(std::string_view("\t\r\n\0", 4)) == std::string_view::npos;
}

// A full path: a drive, ":" and a separator ("C:\a"), or a share of a server
// ("\\server\share"). Undo takes nothing relative to the current folder or drive.
bool IsFullPath(std::string_view path) {
  if (IsAbsoluteTarget(path)) return true;
  // A share path is two backslashes, then a server name not starting with a separator, then a
  // backslash with at least one character after it: "\\srv\share" passes, while "\\srv\" and
  // "\\\x" do not.
  if (!path.starts_with("\\\\") || path.size() < 3 || path[2] == '\\' || path[2] == '/') {
    return false;
  }
  const size_t share = path.find('\\', 3);
  return share != std::string_view::npos && share + 1 < path.size();
}

// A whole decimal number without sign or blanks that fits in 64 bits.
std::optional<uint64_t> ParseNumber(std::string_view text) {
  // More than 20 digits cannot fit, since the largest 64-bit value has 20; a 20-digit value above
  // it fails in from_chars as out of range, and a sign or a leading blank is not parsed.
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// UTF-8 that decodes without a replacement character.
bool IsCleanUtf8(std::string_view text) {
  return Utf16ToUtf8(Utf8ToUtf16(text)) == text;
}

// Splits at every tab.
std::vector<std::string_view> Fields(std::string_view line) {
  // n tabs always give n + 1 fields, with empty ones kept: "a\t\tb" gives "a", "" and "b".
  std::vector<std::string_view> out;
  for (;;) {
    const size_t tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

// Reads the text line by line; every line must end with CR LF or LF.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  std::optional<std::string_view> Next() {
    const size_t lf = text_.find('\n');
    // Bytes after the last LF are never returned, so AtEnd stays false and the record is refused;
    // only one CR before the LF is removed.
    if (lf == std::string_view::npos) return std::nullopt;
    std::string_view line = text_.substr(0, lf);
    text_.remove_prefix(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

std::optional<uint64_t> KeyedNumber(std::optional<std::string_view> line, std::string_view key) {
  if (!line) return std::nullopt;
  const std::vector<std::string_view> f = Fields(*line);
  if (f.size() != 2 || f[0] != key) return std::nullopt;
  return ParseNumber(f[1]);
}

std::optional<UndoItem> ParseItem(std::string_view line) {
  const std::vector<std::string_view> f = Fields(line);
  // The fields are kind, new or old, file or folder, size, write time, source and target.
  if (f.size() != 7) return std::nullopt;
  UndoItem item;
  const auto kind = KindFromWord(f[0]);
  if (!kind) return std::nullopt;
  item.kind = *kind;
  if (f[1] != "new" && f[1] != "old") return std::nullopt;
  item.existed_before = f[1] == "old";
  if (f[2] != "file" && f[2] != "folder") return std::nullopt;
  item.folder = f[2] == "folder";
  // Two "-" fields mean no stamp. A single "-" fails ParseNumber, and a folder with numbers is
  // refused, which matches the writer, since it stamps only files.
  if (f[3] == "-" && f[4] == "-") {
    item.stamp.reset();
  } else {
    const auto size = ParseNumber(f[3]);
    const auto time = ParseNumber(f[4]);
    if (!size || !time || item.folder) return std::nullopt;
    item.stamp = FileStamp{*size, *time};
  }
  item.source = std::string(f[5]);
  item.target = std::string(f[6]);
  // A NUL or a lone CR is in no path: the writer never stores one.
  if (item.source.empty() || !FitsInLine(item.source) || !FitsInLine(item.target) ||
      !IsCleanUtf8(item.source) || !IsCleanUtf8(item.target)) {
    return std::nullopt;
  }
  // The recycle bin and a folder made have no target; a copy or a move always has one.
  const bool no_target = item.kind == UndoKind::kRecycle || item.kind == UndoKind::kMadeFolder;
  if (no_target != item.target.empty()) return std::nullopt;
  if (!IsFullPath(item.source) || (!no_target && !IsFullPath(item.target))) return std::nullopt;
  if (item.kind == UndoKind::kMadeFolder && (!item.folder || item.existed_before)) {
    return std::nullopt;
  }
  return item;
}

std::optional<PathInfo> Look(const PathLookup& lookup, const std::string& path) {
  // Without a lookup every path reads as absent: made folders are then left, recycled items are
  // restored, and copied or moved items are skipped as gone, unless a copy is kept as existing
  // before.
  return lookup ? lookup(path) : std::nullopt;
}

// Whether what is at a path now is what the drop left there.
bool Unchanged(const UndoItem& item, const PathInfo& now) {
  if (now.folder != item.folder) return false;
  // A folder carries no stamp, so for a folder only the file-or-folder kind is compared.
  return !item.stamp || now.stamp == *item.stamp;
}

std::string_view ReasonText(UndoSkipReason reason) {
  switch (reason) {
    case UndoSkipReason::kExistedBefore:
      return "复制前这里已有同名项目，保留";
    case UndoSkipReason::kGone:
      return "已不在拖放后的位置";
    case UndoSkipReason::kChanged:
      return "拖放后已被修改";
    case UndoSkipReason::kPlaceTaken:
      return "原来的位置已有同名项目";
    case UndoSkipReason::kNotInBin:
      return "回收站中找不到它，或系统无法还原";
    case UndoSkipReason::kFailed:
      return "系统没有完成这个操作";
  }
  return {};
}

}  // namespace

std::string FormatUndoRecord(const UndoRecord& record) {
  std::string items;
  size_t count = 0;
  for (const UndoItem& item : record.items) {
    // An item with a tab, CR, LF or NUL in a path is left out of both the lines and the count, so
    // the count always matches the lines the reader checks.
    if (!FitsInLine(item.source) || !FitsInLine(item.target)) continue;
    ++count;
    items += KindWord(item.kind);
    items += item.existed_before ? "\told" : "\tnew";
    items += item.folder ? "\tfolder\t" : "\tfile\t";
    // A stamp on a folder is not written; the reader would refuse it.
    if (item.stamp && !item.folder) {
      items += std::to_string(item.stamp->size) + "\t" + std::to_string(item.stamp->write_time);
    } else {
      items += "-\t-";
    }
    items += "\t" + item.source + "\t" + item.target + "\r\n";
  }
  std::string out(kHeader);
  out +=
      "\r\ntime\t" + std::to_string(record.time) + "\r\nitems\t" + std::to_string(count) + "\r\n";
  out += items;
  out += kEnd;
  out += "\r\n";
  return out;
}

std::optional<UndoRecord> ParseUndoRecord(std::string_view bytes) {
  Lines lines(bytes);
  // An empty text gives no line, and nullopt never equals the header.
  if (lines.Next() != kHeader) return std::nullopt;
  UndoRecord record;
  const auto time = KeyedNumber(lines.Next(), "time");
  const auto count = KeyedNumber(lines.Next(), "items");
  if (!time || !count) return std::nullopt;
  record.time = *time;
  // The count is checked against the lines there are; it never sizes anything by itself.
  for (uint64_t i = 0; i < *count; ++i) {
    const auto line = lines.Next();
    if (!line) return std::nullopt;
    auto item = ParseItem(*line);
    if (!item) return std::nullopt;
    record.items.push_back(std::move(*item));
  }
  // Anything after the end line, even a blank line, refuses the record.
  if (lines.Next() != kEnd || !lines.AtEnd()) return std::nullopt;
  return record;
}

UndoPlan PlanUndo(const UndoRecord& record, const PathLookup& lookup) {
  UndoPlan plan;
  std::vector<UndoStep> removals;
  // Every item becomes one step or one skip, except a made folder, which is removed only when a
  // folder is still there and is otherwise dropped without a skip.
  for (size_t i = 0; i < record.items.size(); ++i) {
    const UndoItem& item = record.items[i];
    if (item.kind == UndoKind::kMadeFolder) {
      const auto now = Look(lookup, item.source);
      if (now && now->folder) removals.push_back({UndoAction::kRemoveFolder, item.source, {}, i});
      continue;
    }
    auto skip = [&](const std::string& path, UndoSkipReason reason) {
      plan.skipped.push_back({path, reason});
    };
    if (item.kind == UndoKind::kRecycle) {
      if (Look(lookup, item.source)) {
        skip(item.source, UndoSkipReason::kPlaceTaken);
      } else {
        plan.steps.push_back({UndoAction::kRestore, {}, item.source, i});
      }
      continue;
    }
    // A copy onto a name that was already there is kept: recycling it would remove what was there
    // before.
    if (item.kind == UndoKind::kCopy && item.existed_before) {
      skip(item.target, UndoSkipReason::kExistedBefore);
      continue;
    }
    // A copy or a move is undone only if its target is still there and unchanged, and a move also
    // needs its old place to be free. For example, a move whose target matches its stamp and whose
    // source is empty becomes kMoveBack from target to source.
    const auto now = Look(lookup, item.target);
    if (!now) {
      skip(item.target, UndoSkipReason::kGone);
    } else if (!Unchanged(item, *now)) {
      skip(item.target, UndoSkipReason::kChanged);
    } else if (item.kind == UndoKind::kCopy) {
      plan.steps.push_back({UndoAction::kRecycle, item.target, {}, i});
    } else if (Look(lookup, item.source)) {
      skip(item.target, UndoSkipReason::kPlaceTaken);
    } else {
      plan.steps.push_back({UndoAction::kMoveBack, item.target, item.source, i});
    }
  }
  // Folder removals come after every other step, in reverse record order, so a folder recorded
  // after another one is removed before it.
  plan.steps.insert(plan.steps.end(), removals.rbegin(), removals.rend());
  return plan;
}

std::string UndoSkipMessage(const std::vector<UndoSkip>& skipped, size_t most) {
  if (skipped.empty()) return {};
  std::string text = skipped.size() == 1
                         ? std::string("有 1 项没有撤销，保持原样：\n")
                         : "有 " + std::to_string(skipped.size()) + " 项没有撤销，保持原样：\n";
  size_t shown = 0;
  for (const UndoSkip& s : skipped) {
    // A most of 0 lists none; with 5 skipped and a most of 3, three are listed and the tail reads
    // "另外 2 项".
    if (shown == most) break;
    text += "\n";
    text += s.path;
    text += "\n    ";
    text += ReasonText(s.reason);
    ++shown;
  }
  if (shown < skipped.size()) {
    text += "\n\n……以及另外 " + std::to_string(skipped.size() - shown) + " 项。";
  }
  return text;
}

}  // namespace vantro

namespace vantro {

namespace {

// The last part of a path's folder ("D:\\b\\x.doc" gives "b"); the drive ("D:") at the root.
std::string ParentName(const std::string& path) {
  std::string_view p = path;
  while (!p.empty() && p.back() == '\\') p.remove_suffix(1);
  const size_t slash = p.find_last_of('\\');
  if (slash == std::string_view::npos) return std::string(p);
  std::string_view parent = p.substr(0, slash);
  const size_t before = parent.find_last_of('\\');
  return std::string(before == std::string_view::npos ? parent : parent.substr(before + 1));
}

// "音乐" or "音乐、图片", each name once, in the order met.
std::string Names(const std::vector<std::string>& names) {
  std::vector<std::string> once;
  for (const std::string& n : names) {
    // A linear search per name keeps the order in which names are first met.
    if (std::find(once.begin(), once.end(), n) == once.end()) once.push_back(n);
  }
  std::string text;
  for (const std::string& n : once) text += (text.empty() ? "" : "、") + n;
  return text;
}

}  // namespace

std::string UndoQuestion(const UndoRecord& record) {
  struct Kind {
    size_t count = 0;
    bool folders = false;
    std::vector<std::string> from, to;
  };
  Kind moved, copied, recycled;
  for (const UndoItem& item : record.items) {
    Kind* kind = item.kind == UndoKind::kMove      ? &moved
                 : item.kind == UndoKind::kCopy    ? &copied
                 : item.kind == UndoKind::kRecycle ? &recycled
                                                   : nullptr;
    // Made-folder items take no part in the question.
    if (kind == nullptr) continue;
    ++kind->count;
    kind->folders = kind->folders || item.folder;
    // Undoing goes the other way, so the names run from where the items are now (target) to where
    // they came from (source).
    kind->from.push_back(ParentName(item.target));
    kind->to.push_back(ParentName(item.source));
  }
  const auto counted = [](const Kind& k, std::string_view what) {
    // A single folder among the items of a kind turns the noun into "项目" for all of them.
    return std::to_string(k.count) + " 个" + std::string(k.folders ? "项目" : what);
  };
  std::vector<std::string> parts;
  if (moved.count > 0) {
    parts.push_back("把 " + counted(moved, "文件") + "从 " + Names(moved.from) + " 移回 " +
                    Names(moved.to));
  }
  if (copied.count > 0) {
    parts.push_back("把 " + counted(copied, "复制的文件") + "从 " + Names(copied.from) +
                    " 移到回收站");
  }
  if (recycled.count > 0) {
    parts.push_back("把 " + counted(recycled, "文件") + "从回收站还原到 " + Names(recycled.to));
  }
  // A record with only made folders, or with no items, gives no question.
  if (parts.empty()) return {};
  std::string text = std::string(kUndoTitle) + "：";
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "；" : "") + parts[i];
  return text + "？";
}

}  // namespace vantro
