// What a screen reader reads of the drop window: a client with five parts, the operation label,
// the current folder (its default action opens it), the free-space label, the picture (it opens
// the main menu) and the exit button, each where the window draws it.
#pragma once

#include <windows.h>

#include "base/accessible_win.h"

namespace vantro {

class DropWindow;

class DropWindowReader : public AccessibleSource {
 public:
  // The parts' child ids.
  enum Part : long { kOperation = 1, kFolder = 2, kFreeSpace = 3, kPicture = 4, kExit = 5 };

  explicit DropWindowReader(DropWindow& window) : window_(window) {}

 private:
  std::vector<AccessiblePart> AccessibleParts() const override;
  bool DoAccessibleAction(long child) override;

  DropWindow& window_;
};

}  // namespace vantro
