// Deletes one record and stops for good between writing the scratch file and putting it in
// place, so that a test can end the process right there:
//   interrupted_delete_win.exe <program folder> folders|rules <record> <event name>
// The named event is set once the process waits at that point; it then waits until it is ended.
// Exit code 2 means the delete never reached that point.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>

#include "data/file_replace.h"
#include "data/record_files.h"

namespace {

HANDLE held_event = nullptr;

void HoldHere(const std::filesystem::path&, const std::filesystem::path&) {
  SetEvent(held_event);
  for (;;) Sleep(INFINITE);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 5) return 3;
  const std::filesystem::path folder = argv[1];
  const std::wstring which = argv[2];
  const int record = _wtoi(argv[3]);
  held_event = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[4]);
  if (held_event == nullptr) return 3;
  vantro::SetReplaceHookForTesting(HoldHere);
  if (which == L"folders") {
    vantro::FolderSetFile(folder).Delete(record);
  } else {
    vantro::ExtSortFile(folder).Delete(record);
  }
  return 2;
}
