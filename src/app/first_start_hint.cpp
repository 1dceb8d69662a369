/*
 * Due only with no folders (zero or fewer) and HintShown not exactly "1".
 */
#include "app/first_start_hint.h"

namespace vantro {

bool FirstStartHintDue(std::string_view hint_shown, int folder_count) {
  return folder_count <= 0 && hint_shown != kHintShownValue;
}

}  // namespace vantro
