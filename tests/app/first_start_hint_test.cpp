// When the first start's note on adding a folder shows.
#include "app/first_start_hint.h"

#include <gtest/gtest.h>

namespace vantro {
namespace {

TEST(FirstStartHintTest, DueOnlyWithoutFoldersUntilShown) {
  const struct {
    const char* hint_shown;
    int folders;
    bool due;
  } cases[] = {
      {"", 0, true},    // a new program folder
      {"1", 0, false},  // shown once already
      {"", 1, false},   // a folder is set
      {"", 40, false},  // many folders
      {"1", 3, false},  // both
      {"0", 0, true},   // only "1" says it was shown
      {"yes", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hint_shown) + " " + std::to_string(c.folders));
    EXPECT_EQ(FirstStartHintDue(c.hint_shown, c.folders), c.due);
  }
}

}  // namespace
}  // namespace vantro
