// The About and thanks message boxes (main menu items 1 and 2, and the settings center's).
#pragma once

#include <windows.h>

namespace vantro {

void ShowAboutMessage(HWND owner);
void ShowThanksMessage(HWND owner);

}  // namespace vantro
