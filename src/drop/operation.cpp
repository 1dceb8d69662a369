/*
 * Turns each Operation into the operation label's caption and the settings word, and turns each
 * back again. OperationFromCaption(OperationCaption(op)) gives op for every value, because "操作"
 * reads back as kNone. Every word OperationSettingWord returns is read back by
 * OperationFromSetting as the same operation. The empty word for kNone also reads back as kNone.
 */
#include "drop/operation.h"

namespace vantro {

std::string_view OperationCaption(Operation op) {
  switch (op) {
    case Operation::kCopy:
      return "复制";
    case Operation::kMove:
      return "移动";
    case Operation::kDelete:
      return "删除";
    case Operation::kNone:
      break;
  }
  return "操作";
}

Operation OperationFromCaption(std::string_view caption) {
  if (caption == "复制") return Operation::kCopy;
  if (caption == "移动") return Operation::kMove;
  if (caption == "删除") return Operation::kDelete;
  return Operation::kNone;
}

Operation OperationFromSetting(std::string_view value) {
  if (value == "Copy" || value == "enCopy") return Operation::kCopy;
  if (value == "Move" || value == "enMove") return Operation::kMove;
  if (value == "Del") return Operation::kDelete;
  return Operation::kNone;
}

std::string_view OperationSettingWord(Operation op) {
  switch (op) {
    case Operation::kCopy:
      return "Copy";
    case Operation::kMove:
      return "Move";
    case Operation::kDelete:
      return "Del";
    case Operation::kNone:
      break;
  }
  return {};
}

}  // namespace vantro
