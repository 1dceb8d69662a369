// Opens and closes a window of the system's own controls again and again, as the settings center
// does, and prints the process's private bytes as it goes. Nothing of Vantro takes part: what this
// shows is what the system's libraries keep (under Wine: its controls, GDI and fonts).
//   control_churn_win.exe OPENINGS [FACE [PICTURE [ALPHA]]]
// FACE is the font the controls get ("" or none: the system's own font, which falls back to
// another font for Chinese text); PICTURE a picture file that each opening decodes with GDI+ and
// draws, as the picture page's preview does ("" for none); ALPHA an opacity 1..255 that makes the
// window translucent, as the settings center is by default. Prints "openings N private KB" every
// tenth of the run.
#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

size_t PrivateKb() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  const size_t bytes = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
  return bytes / 1024;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
           int h, HFONT font) {
  HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  if (font != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// One opening: a window with about as many labels, buttons, boxes and list rows as the settings
// center's pages, all with Chinese text, drawn once and closed.
void OpenOnce(const std::wstring& face, const std::wstring& picture, int alpha) {
  HFONT font = face.empty() ? nullptr
                            : CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  HWND top = CreateWindowExW(alpha > 0 ? WS_EX_LAYERED : 0, L"#32770", L"设置中心",
                             WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (alpha > 0) SetLayeredWindowAttributes(top, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
  for (int i = 0; i < 31; ++i) {
    Child(top, L"STATIC", L"文件夹名称：", 0, 10 + (i % 3) * 200, 10 + (i / 3) * 22, 190, 20, font);
  }
  for (int i = 0; i < 10; ++i) {
    Child(top, L"BUTTON", L"确定修改", BS_PUSHBUTTON, 10 + i * 60, 250, 58, 24, font);
  }
  for (int i = 0; i < 6; ++i) {
    Child(top, L"EDIT", L"D:\\资料\\分类", WS_BORDER, 10 + i * 100, 280, 96, 22, font);
  }
  HWND list = Child(top, WC_LISTVIEWW, L"", LVS_REPORT, 10, 310, 600, 150, font);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 300;
  column.pszText = const_cast<wchar_t*>(L"文件夹");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < 20; ++i) {
    std::wstring text = L"音乐库 " + std::to_wstring(i);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  UpdateWindow(top);
  if (!picture.empty()) {
    Gdiplus::Image image(picture.c_str());
    HDC dc = GetDC(top);
    {
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(&image, 400, 10, 200, 150);
    }
    ReleaseDC(top, dc);
  }
  Pump();
  DestroyWindow(top);
  Pump();
  if (font != nullptr) DeleteObject(font);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: control_churn_win OPENINGS [FACE]\n");
    return 2;
  }
  const int openings = _wtoi(argv[1]);
  const std::wstring face = argc > 2 ? argv[2] : L"";
  const std::wstring picture = argc > 3 ? argv[3] : L"";
  const int alpha = argc > 4 ? _wtoi(argv[4]) : 0;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  OpenOnce(face, picture, alpha);  // what is made once for the life of the process
  std::printf("openings 0 private %zu KB\n", PrivateKb());
  const int step = openings >= 10 ? openings / 10 : 1;
  for (int i = 1; i <= openings; ++i) {
    OpenOnce(face, picture, alpha);
    if (i % step == 0) std::printf("openings %d private %zu KB\n", i, PrivateKb());
  }
  std::fflush(stdout);
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
