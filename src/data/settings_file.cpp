#include "data/settings_file.h"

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

// Reads text one line at a time.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line, or false at the end of the text.
  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    line = Line{};
    line.begin = pos_;
    line.end = text_.find_first_of("\r\n", pos_);
    if (line.end == std::string_view::npos) line.end = text_.size();
    line.next = line.end;
    if (line.next < text_.size()) {
      line.next +=
          (text_[line.next] == '\r' && line.next + 1 < text_.size() && text_[line.next + 1] == '\n')
              ? 2
              : 1;
    }
    pos_ = line.next;

    const std::string_view body = Trim(text_.substr(line.begin, line.end - line.begin));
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
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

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
  // The same section and key that FindSection and FindKey pick, read in one pass that stops
  // there: a key near the top of a big file is found without going through the rest.
  const std::string_view wanted_section = Trim(section);
  const std::string_view wanted_key = Trim(key);
  bool in_section = wanted_section.empty();  // keys before any header form a nameless section
  LineReader reader(text);
  Line line;
  while (reader.Next(line)) {
    if (line.kind == LineKind::kSection) {
      if (in_section) return std::nullopt;  // only the first section of the name counts
      in_section = NamesMatch(line.name, wanted_section);
    } else if (in_section && line.kind == LineKind::kKey && NamesMatch(line.name, wanted_key)) {
      if (!line.value) return std::nullopt;
      return GbkToUtf8(CutGbk(StripQuotes(*line.value), kIniValueLimit));
    }
  }
  return std::nullopt;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
  constexpr std::string_view kEol = "\r\n";
  const std::string key_gbk = Utf8ToGbk(Trim(key));
  const std::string value_gbk = Utf8ToGbk(Trim(value));
  const std::string_view wanted_section = Trim(section);
  const std::string_view wanted_key = Trim(key);

  // One pass through the first section of the name: the key's line, or where a new key goes
  // (after the section's last non-blank line, or its header when it has none; the very top
  // for the nameless section before any header).
  bool in_section = wanted_section.empty();
  bool found_section = in_section;
  std::optional<Line> key_line;
  size_t insert_at = 0;
  LineReader reader(text);
  Line line;
  while (reader.Next(line)) {
    if (line.kind == LineKind::kSection) {
      if (in_section) break;
      if (NamesMatch(line.name, wanted_section)) {
        in_section = found_section = true;
        insert_at = line.next;
      }
    } else if (in_section) {
      if (line.kind == LineKind::kKey && NamesMatch(line.name, wanted_key)) {
        key_line = line;
        break;
      }
      if (line.kind != LineKind::kBlank) insert_at = line.next;
    }
  }

  std::string out;
  out.reserve(text.size() + key_gbk.size() + value_gbk.size() + 16);
  if (!found_section) {
    // A new section at the end of the file.
    out.append(text);
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(kEol);
    out.append("[").append(Utf8ToGbk(wanted_section)).append("]").append(kEol);
    out.append(key_gbk).append("=").append(value_gbk).append(kEol);
    return out;
  }
  if (key_line) {
    // The key's own line gets the new value; it keeps its name and its line end.
    out.append(text.substr(0, key_line->begin));
    out.append(key_line->name).append("=").append(value_gbk);
    out.append(text.substr(key_line->end));
    return out;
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
