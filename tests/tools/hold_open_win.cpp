// Writes a file the way a slow download does: opens it for writing, writes a little, and keeps it
// open until told to finish:
//   hold_open_win.exe <file> <opened event> <finish event>
// The opened event is set once the file is open and holds its first bytes; on the finish event
// the rest is written and the file closed. Exit code 0 when the file was written whole.
#include <windows.h>

#include <shellapi.h>

namespace {

bool Write(HANDLE file, const char* text, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, text, size, &written, nullptr) && written == size;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 4) return 3;
  const HANDLE opened = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
  const HANDLE finish = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
  if (opened == nullptr || finish == nullptr) return 3;
  // Others may read it meanwhile, as browsers let them.
  const HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  bool ok = Write(file, "first part;", 11);
  SetEvent(opened);
  if (WaitForSingleObject(finish, 120000) != WAIT_OBJECT_0) ok = false;
  ok = Write(file, "the rest", 8) && ok;
  CloseHandle(file);
  return ok ? 0 : 1;
}
