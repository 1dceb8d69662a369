// The drop operations and the words that name them: the operation label's caption and the word
// the settings file stores.
#pragma once

#include <string_view>

namespace vantro {

enum class Operation { kNone, kCopy, kMove, kDelete };

// The operation label's caption: "复制", "移动", "删除", or "操作" when none is current.
std::string_view OperationCaption(Operation op);
Operation OperationFromCaption(std::string_view caption);
// The stored word, compared exactly: "Copy"/"enCopy", "Move"/"enMove", "Del"; else none.
Operation OperationFromSetting(std::string_view value);
// The word exit stores: "Copy", "Move", "Del"; empty for none (the key is then left alone).
std::string_view OperationSettingWord(Operation op);

}  // namespace vantro
