/*
 * Tests for replacing a file with a freshly written one. ReplaceFileAtomically moves the new file
 * over the target whether or not the target exists, and it fails without touching the target when
 * the new file is missing. WriteFileAtomically writes through a scratch file beside the target and
 * refuses read-only targets. A test hook sees the moment just before the swap. Each test works in
 * its own temporary folder.
 */
#include "data/file_replace.h"

#include <gtest/gtest.h>

#include "data/file_io.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

TEST(FileReplaceTest, ReplacesExistingOrMissingTarget) {
  testing::TempFolder dir;
  // The first pass leaves a target behind, which the next pass removes, so the second pass checks
  // that a missing target gets created. In both passes the new file must be gone afterwards, which
  // means it was moved rather than copied.
  for (const bool target_exists : {true, false}) {
    const fs::path target = dir / "数据.dat";
    const fs::path fresh = dir / "数据.dat.tmp";
    fs::remove(target);
    if (target_exists) WriteBytes(target, "old contents");
    WriteBytes(fresh, "new");
    ASSERT_TRUE(ReplaceFileAtomically(fresh, target)) << target_exists;
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_FALSE(fs::exists(fresh));
  }
}

TEST(FileReplaceTest, MissingNewFileLeavesTargetAlone) {
  testing::TempFolder dir;
  WriteBytes(dir / "a.dat", "keep");
  EXPECT_FALSE(ReplaceFileAtomically(dir / "none.tmp", dir / "a.dat"));
  EXPECT_EQ(ReadBytes(dir / "a.dat"), "keep");
}

// The scratch file is named after the target plus ".tmp" and must not remain after a write. A
// write over a read-only target fails and keeps the old contents, and a missing path does not
// count as read-only.
TEST(FileReplaceTest, WriteFileAtomicallyLeavesNoScratchAndRespectsReadOnly) {
  testing::TempFolder dir;
  const fs::path target = dir / "setting.ini";
  ASSERT_TRUE(WriteFileAtomically(target, "one"));
  ASSERT_TRUE(WriteFileAtomically(target, "two"));
  EXPECT_EQ(ReadBytes(target), "two");
  EXPECT_FALSE(fs::exists(dir / "setting.ini.tmp"));
  testing::MakeReadOnly(target);
  EXPECT_TRUE(IsReadOnlyFile(target));
  EXPECT_FALSE(WriteFileAtomically(target, "three"));
  EXPECT_EQ(ReadBytes(target), "two");
  EXPECT_FALSE(IsReadOnlyFile(dir / "missing"));
}

// The seam tests use to stop a replace: called once, with the new file written and the target
// still as it was.
TEST(FileReplaceTest, HookSeesTheNewFileBesideTheUntouchedTarget) {
  testing::TempFolder dir;
  // The hook lambda captures nothing, so it records into a static; clear() resets it if the test
  // runs again in the same process.
  static std::string seen;
  seen.clear();
  WriteBytes(dir / "a.dat", "old");
  WriteBytes(dir / "a.dat.tmp", "new");
  SetReplaceHookForTesting([](const fs::path& fresh, const fs::path& target) {
    seen += ReadBytes(fresh) + "|" + ReadBytes(target) + ";";
  });
  const bool replaced = ReplaceFileAtomically(dir / "a.dat.tmp", dir / "a.dat");
  // The hook is removed before the asserts, so a failing assert cannot leave it installed for
  // later tests.
  SetReplaceHookForTesting(nullptr);
  ASSERT_TRUE(replaced);
  // A single entry showing "new" beside "old" proves the hook ran once, and before the target was
  // replaced.
  EXPECT_EQ(seen, "new|old;");
  EXPECT_EQ(ReadBytes(dir / "a.dat"), "new");
}

}  // namespace
}  // namespace vantro
