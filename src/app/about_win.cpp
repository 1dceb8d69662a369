/*
 * Shows the About and thanks texts from about.h, each in an information message box with one OK
 * button over the given owner window.
 */
#include "app/about_win.h"

#include "app/about.h"
#include "base/message_box_win.h"

namespace vantro {

void ShowAboutMessage(HWND owner) {
  ShowMessage(owner, AboutText(), kAboutTitle, MB_OK | MB_ICONINFORMATION);
}

void ShowThanksMessage(HWND owner) {
  ShowMessage(owner, ThanksText(), kThanksTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace vantro
