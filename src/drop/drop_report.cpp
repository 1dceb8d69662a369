/*
 * Builds the texts shown after a drop: refusals, the shell's failures and names too long for it.
 * ShellFailed decides whether a shell result calls for a message, and ShellErrorReason turns its
 * code into a reason, empty for a code it does not know. ShellFailureMessage and TooLongMessage
 * assemble the message, each path shortened by ShownPath and the operation named by Verb.
 */
#include "drop/drop_report.h"

#include "data/encoding.h"

namespace vantro {

namespace {

std::string_view Verb(Operation op) {
  // Any operation but copy and move, kNone included, is named as delete.
  return op == Operation::kCopy ? "复制" : op == Operation::kMove ? "移动" : "删除";
}

// The last `n` characters (code points) of UTF-8 text.
std::string_view LastChars(std::string_view utf8, size_t n) {
  // Steps back one code point per turn over its continuation bytes. For "a音b" (5 bytes) and 2: pos
  // goes 5 → 4 at "b", then 4 → 1 at the lead byte of "音", giving "音b". A text with fewer than `n`
  // characters comes back whole.
  size_t pos = utf8.size();
  for (size_t chars = 0; pos > 0 && chars < n; ++chars) {
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80) --pos;
  }
  return utf8.substr(pos);
}

}  // namespace

std::string ShownPath(std::string_view path) {
  // A longer path keeps its first 40 characters (FirstChars) and its last 259, joined by "…".
  if (CountChars(path) <= kShownPathChars) return std::string(path);
  return std::string(FirstChars(path, 40)) + "…" + std::string(LastChars(path, 259));
}

std::string RefusalMessage(DropRefusal why, std::string_view path) {
  switch (why) {
    case DropRefusal::kNoDefaultFolder:
      return "自动分类还没有默认文件夹，拖放的文件没有被复制或移动。\n"
             "请在“设置中心”的“自动分类”页设置默认文件夹。";
    case DropRefusal::kEmptyTarget:
      return "目标文件夹的路径是空的，拖放的文件没有被复制或移动。\n"
             "请在“设置中心”检查这个文件夹或自动分类规则的路径。";
    case DropRefusal::kRelativeTarget:
      return "目标文件夹“" + std::string(path) +
             "”不是完整的路径，拖放的文件没有被复制或移动。\n"
             "路径应以盘符开头（例如 D:\\音乐\\），或以 \\\\ 开头表示本程序所在的驱动器。";
    case DropRefusal::kNone:
      break;
  }
  // kNone has no message: the empty text.
  return {};
}

// Several codes share one reason; any code not listed gives the empty text.
std::string ShellErrorReason(int code) {
  switch (code) {
    case 0x71:
      return "源文件和目标文件是同一个文件。";
    case 0x72:
      return "多个源文件只对应了一个目标文件。";
    case 0x73:
      return "源文件和目标文件不在同一个文件夹中。";
    case 0x74:
    case 0x10074:
      return "根文件夹不能被移动或改名。";
    case 0x76:
      return "目标文件夹在源文件夹之内。";
    case 0x78:
      return "没有读取源文件的权限，或文件正被其他程序使用。";
    case 0x79:
      return "路径太深，超出了系统能处理的长度。";
    case 0x7A:
      return "一次操作的目标太多。";
    case 0x7C:
      return "文件名或路径无效，或名称太长，系统无法处理。";
    case 0x7D:
      return "源和目标是同一个文件夹。";
    case 0x7E:
      return "目标是一个文件，而不是文件夹。";
    case 0x80:
      return "目标中已有同名的文件夹。";
    case 0x81:
      return "文件名太长，系统无法处理。";
    case 0x82:
    case 0x83:
    case 0x84:
      return "目标在光盘上，不能写入。";
    case 0x85:
      return "文件太大，目标磁盘放不下。";
    case 0x86:
    case 0x87:
    case 0x88:
      return "源文件在光盘上，不能移动或删除。";
    case 0xB7:
      return "目标中已有同名的文件。";
    case 0x402:
      return "发生了未知错误。";
    case 0x10000:
      return "目标文件夹出错，无法写入。";
    case 2:
    case 3:
      return "找不到文件或路径。";
    case 5:
      return "拒绝访问：没有权限，或文件正被其他程序使用。";
    case 32:
    case 33:
      return "文件正被其他程序使用。";
    case 39:
    case 112:
      return "目标磁盘空间不足。";
    case 19:
      return "磁盘被写保护。";
    case 21:
      return "驱动器没有准备好。";
    case 206:
      return "文件名或路径太长。";
    default:
      break;
  }
  return {};
}

// An aborted operation is never reported as failed, whatever its code.
bool ShellFailed(int code, bool any_aborted) {
  // 0x75 and ERROR_CANCELLED (1223): the user said no; an aborted operation likewise.
  return code != 0 && code != 0x75 && code != 1223 && !any_aborted;
}

std::string ShellFailureMessage(Operation op, std::string_view file, std::string_view target,
                                std::string_view reason, size_t file_count) {
  const std::string verb(Verb(op));
  std::string text = verb + "没有完成。\n\n文件：" + ShownPath(file) + "\n";
  // Delete has no target to show, and an empty target is not shown either.
  if (op != Operation::kDelete && !target.empty()) {
    text += "目标：" + ShownPath(target) + "\n";
  }
  text += "原因：" + std::string(reason);
  // The shell works on the batch as one, so the others of it may be left undone as well.
  if (file_count > 1) {
    text += "\n\n同一批的其他文件可能也没有" + verb + "，请在资源管理器中查看。";
  }
  return text;
}

std::string TooLongMessage(Operation op, std::string_view file, size_t count,
                           std::string_view inside) {
  const std::string verb(Verb(op));
  // A non-empty `inside` means the dropped name is a folder, and `inside` the file within it whose
  // path is too long.
  const bool folder = !inside.empty();
  std::string text = std::string("路径太长，系统的文件操作无法处理，这个") +
                     (folder ? "文件夹" : "文件") + "没有被" + verb + "，仍在原处。\n\n";
  if (folder) {
    text += "文件夹：" + ShownPath(file) + "\n其中的文件：" + ShownPath(inside) + "\n原因：它";
  } else {
    text += "文件：" + ShownPath(file) + "\n原因：文件";
  }
  // Delete has no target, so only the name's own path can be too long.
  text += op == Operation::kDelete ? "的路径" : "的路径或它在目标文件夹中的路径";
  text += "超过 " + std::to_string(kShellPathLimit) + " 个字符。";
  // `count` includes this file: 3 gives "另有 2 个".
  if (count > 1) {
    text += "\n\n另有 " + std::to_string(count - 1) + " 个路径太长的文件也没有被" + verb + "。";
  }
  return text;
}

}  // namespace vantro
