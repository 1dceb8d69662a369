/*
 * Starts explorer.exe from the Windows directory with the argument ExplorerArgument builds; the
 * caption click resolves the stored folder, writes it back, creates it on disk, then opens it.
 */
#include "app/explorer_win.h"

#include <windows.h>

#include <vector>

#include "app/explorer_command.h"
#include "base/system_handles_win.h"
#include "data/shell_win.h"
#include "data/wide_win.h"

namespace vantro {

bool OpenInExplorer(std::string_view folder) {
  const auto argument = ExplorerArgument(folder);
  if (!argument) return false;
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  // Zero is a failed call; MAX_PATH or more means the buffer was too small.
  if (length == 0 || length >= MAX_PATH) return false;
  std::wstring application(windows);
  // C:\Windows becomes C:\Windows\explorer.exe.
  if (application.back() != L'\\') application.push_back(L'\\');
  application += L"explorer.exe";
  // The command line is writable for CreateProcessW; its first word is the program itself.
  const std::wstring line = L"\"" + application + L"\" " + Widen(*argument);
  std::vector<wchar_t> command(line.begin(), line.end());
  command.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  // The explorer's window may take the foreground from us.
  AllowSetForegroundWindow(process.dwProcessId);
  // Both handles go to owners at once; nothing waits on the explorer.
  const UniqueKernelHandle thread(process.hThread), started(process.hProcess);
  return true;
}

bool OpenCurrentFolder(std::string_view caption, std::string& current_folder_path,
                       std::string_view program_folder) {
  const auto folder = CaptionFolderToOpen(caption, current_folder_path, program_folder);
  if (!folder) return false;
  // Stored back before the folder is made, so the resolved path stays even when creating or
  // opening fails.
  current_folder_path = *folder;
  MakeFolderPathOnDisk(*folder, program_folder);
  return OpenInExplorer(*folder);
}

}  // namespace vantro
