#include "data/settings_file.h"

#include <vector>

#include "data/encoding.h"
#include "data/file_io.h"

namespace vantro {

namespace {

// The blanks the private-profile service trims (0x1A is the old end-of-file mark).
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Position of the last `c` that is a character of its own in code page 936 text ("[" and "]"
// can also be the second byte of a double-byte character), or npos.
size_t FindLastChar(std::string_view gbk, char c) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < gbk.size();) {
    if (gbk[i] == c) found = i;
    i += static_cast<unsigned char>(gbk[i]) >= 0x81 ? 2 : 1;
  }
  return found;
}

bool NamesMatch(std::string_view stored_gbk, std::string_view wanted_utf8) {
  return EqualsIgnoreAsciiCase(GbkToUtf8(stored_gbk), wanted_utf8);
}

enum class LineKind { kBlank, kSection, kKey };

// One line of the file. `text` excludes the line end; `next` is where the following line
// starts. For a section the name is what stands between "[" and the last "]"; for a key the
// name is trimmed and the value (trimmed) is present only when the line holds "=".
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  LineKind kind = LineKind::kBlank;
  std::string_view name;
  std::optional<std::string_view> value;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    Line line;
    line.begin = pos;
    line.end = text.find_first_of("\r\n", pos);
    if (line.end == std::string_view::npos) line.end = text.size();
    line.next = line.end;
    if (line.next < text.size()) {
      line.next +=
          (text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n')
              ? 2
              : 1;
    }
    pos = line.next;

    const std::string_view body = Trim(text.substr(line.begin, line.end - line.begin));
    if (body.empty()) {
      line.kind = LineKind::kBlank;
    } else if (const size_t close = FindLastChar(body, ']');
               body.front() == '[' && close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = body.substr(1, close - 1);
    } else {
      line.kind = LineKind::kKey;
      const size_t eq = body.find('=');  // "=" is never the second byte of a character
      line.name = Trim(body.substr(0, eq));
      if (eq != std::string_view::npos) line.value = Trim(body.substr(eq + 1));
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines of the first section named `section`: [first, last) as line indexes, first being
// the line after the header. Keys before any header form a nameless section.
struct SectionSpan {
  size_t header = 0;
  size_t first = 0;
  size_t last = 0;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
  const std::string_view wanted = Trim(section);
  std::optional<SectionSpan> span;
  if (wanted.empty()) span = SectionSpan{};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::kSection) continue;
    if (span) {
      span->last = i;
      return span;
    }
    if (NamesMatch(lines[i].name, wanted)) span = SectionSpan{i, i + 1, 0};
  }
  if (span) span->last = lines.size();
  return span;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const SectionSpan& span,
                              std::string_view key) {
  const std::string_view wanted = Trim(key);
  for (size_t i = span.first; i < span.last; ++i) {
    if (lines[i].kind == LineKind::kKey && NamesMatch(lines[i].name, wanted)) return i;
  }
  return std::nullopt;
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Cuts code page 936 text to at most `limit` bytes without splitting a character.
std::string_view CutGbk(std::string_view gbk, size_t limit) {
  size_t kept = 0;
  while (kept < gbk.size()) {
    const size_t len = static_cast<unsigned char>(gbk[kept]) >= 0x81 ? 2 : 1;
    if (kept + len > limit) break;
    kept += len;
  }
  return gbk.substr(0, kept);
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const std::optional<size_t> at = FindKey(lines, *span, key);
  if (!at || !lines[*at].value) return std::nullopt;
  return GbkToUtf8(CutGbk(StripQuotes(*lines[*at].value), kIniValueLimit));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
  constexpr std::string_view kEol = "\r\n";
  const std::string key_gbk = Utf8ToGbk(Trim(key));
  const std::string value_gbk = Utf8ToGbk(Trim(value));
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionSpan> span = FindSection(lines, section);

  std::string out;
  out.reserve(text.size() + key_gbk.size() + value_gbk.size() + 16);
  if (!span) {
    // A new section at the end of the file.
    out.append(text);
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(kEol);
    out.append("[").append(Utf8ToGbk(Trim(section))).append("]").append(kEol);
    out.append(key_gbk).append("=").append(value_gbk).append(kEol);
    return out;
  }

  if (const std::optional<size_t> at = FindKey(lines, *span, key)) {
    // The key's own line gets the new value; it keeps its name and its line end.
    const Line& line = lines[*at];
    out.append(text.substr(0, line.begin));
    out.append(line.name).append("=").append(value_gbk);
    out.append(text.substr(line.end));
    return out;
  }

  // A new key after the last non-blank line of the section (its header when it has none).
  size_t after = span->first - 1;
  if (span->first == 0) after = std::string_view::npos;  // nameless section at the top
  for (size_t i = span->first; i < span->last; ++i) {
    if (lines[i].kind != LineKind::kBlank) after = i;
  }
  size_t insert_at = 0;
  if (after != std::string_view::npos) {
    insert_at = lines[after].next;
  }
  out.append(text.substr(0, insert_at));
  if (insert_at > 0 && text[insert_at - 1] != '\n' && text[insert_at - 1] != '\r') {
    out.append(kEol);
  }
  out.append(key_gbk).append("=").append(value_gbk).append(kEol);
  out.append(text.substr(insert_at));
  return out;
}

std::string ReadIniValue(std::string_view section, std::string_view key,
                         const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return std::string();
  return FindIniValue(*text, section, key).value_or(std::string());
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& file) {
  // Text the file's code page cannot hold would be stored changed: refused.
  if (!FitsGbk(section) || !FitsGbk(key) || !FitsGbk(value)) return false;
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  std::optional<std::string> text = exists ? ReadWholeFile(file) : std::string();
  if (!text) return false;
  const std::string updated = SetIniValue(*text, section, key, value);
  if (exists && updated == *text) return true;
  return WriteFileAtomically(file, updated);
}

}  // namespace vantro
