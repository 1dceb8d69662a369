// Saves a picture of each page of the settings center as a BMP file, for looking at the layout:
//   page_shot.exe <program folder> <output folder>
// The program folder is used as it is (its settings file, Skin folder and record files).
#include <windows.h>

#include <fstream>
#include <string>

#include "app/drop_window_win.h"
#include "base/handles_win.h"
#include "settings/picture_page_win.h"
#include <cstdio>

namespace {

// Dispatches every queued message, then sleeps 10 ms, repeating until ms have passed, so painting
// and timers run before a shot; the loop runs at least once even for 0.
void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (GetTickCount() < end);
}

bool SaveWindow(HWND window, const std::wstring& file) {
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A positive height makes the section bottom-up, the same row order a BMP file stores, so the
  // bits are written out unchanged.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  // Copies from the screen, not the window, so whatever lies on top of the window at that moment
  // is captured too.
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GDI may batch the copy; flushing makes sure the bits are filled in before they are read.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: w = 101 gives 303 bytes, and (303 + 3) / 4 * 4 =
  // 304.
  const int row = (w * 3 + 3) / 4 * 4;
  BITMAPFILEHEADER head{};
  head.bfType = 0x4D42;
  head.bfOffBits = sizeof head + sizeof(BITMAPINFOHEADER);
  head.bfSize = head.bfOffBits + static_cast<DWORD>(row * h);
  std::ofstream out(std::filesystem::path(file), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&head), sizeof head);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), row * h);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out.good();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) return 2;
  const std::wstring out = argv[2];
  vantro::DropWindow form{std::filesystem::path(argv[1])};
  if (!form.Start()) return 1;
  // Lets the drop window finish showing before the settings center is opened.
  Pump(300);
  form.OpenSettings();
  Pump(300);
  const wchar_t* names[] = {L"general", L"folders", L"autosort", L"picture"};
  for (int page = 0; page < 4; ++page) {
    // The names array follows the Page values 0 to 3; clicking a page button switches to that
    // page, and 400 ms of pumping let it repaint before the shot.
    SendMessageW(form.settings()->page_button(static_cast<vantro::SettingsWindow::Page>(page)),
                 BM_CLICK, 0, 0);
    Pump(400);
    SaveWindow(form.settings()->hwnd(), out + L"\\" + names[page] + L".bmp");
  }
  // Read after the loop, once the picture page has been shown, and printed to stderr next to the
  // shots.
  auto* pic = static_cast<vantro::PicturePage*>(
      form.settings()->page_panel(vantro::SettingsWindow::kPicture));
  RECT pr{};
  GetWindowRect(pic->preview().hwnd(), &pr);
  fprintf(stderr, "preview frames %d visible %d size %ldx%ld w %d\n", pic->preview().frame_count(),
          IsWindowVisible(pic->preview().hwnd()), pr.right - pr.left, pr.bottom - pr.top,
          pic->preview().picture_width());
  form.ReleaseHotKeys();
  LocalFree(argv);
  return 0;
}
