// Picture files broken the ways files break: cut short, a damaged frame, empty, not a picture at
// all. The picture control shows the frames that could be decoded, or refuses the file and keeps
// what it showed; the drop window then shows its built-in picture. Nothing crashes and nothing is
// left empty. And a picture of very many frames keeps them within its budget.
#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "controls/ani_gif_win.h"
#include "controls/picture_win.h"
#include "data/settings_file.h"
#include "util/data_test_util.h"
#include "util/gif_test_util.h"
#include "resource_ids.h"
#include "util/win_test_util.h"
#include "util/picture_test_util.h"

namespace vantro {
namespace {

using testing::Canvas;

using testing::BuiltGif;
using testing::Cut;
using testing::GifFrame;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kYellow;
using testing::MakeGif;

constexpr COLORREF kBackColor = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kJpegColor = RGB(40, 120, 220);

COLORREF Color(int index) {
  const unsigned char* rgb = testing::kGifPalette[index];
  return RGB(rgb[0], rgb[1], rgb[2]);
}

// Three whole 16 x 16 frames: red, green, blue.
BuiltGif ThreeFrames() {
  return MakeGif(16, 16, {{0, 0, 16, 16, kRed}, {0, 0, 16, 16, kGreen}, {0, 0, 16, 16, kBlue}});
}

// A 128 x 128 JPEG of one colour with a little grain (so that most of the file is its pixels),
// written by GDI+.
std::vector<unsigned char> MakeJpeg() {
  EXPECT_TRUE(EnsureGdiplus());
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (size == 0 || Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return {};
  const CLSID* jpeg = nullptr;
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/jpeg") jpeg = &codecs[i].Clsid;
  }
  if (jpeg == nullptr) return {};
  Gdiplus::Bitmap bitmap(128, 128, PixelFormat32bppRGB);
  uint32_t seed = 12345;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      seed = seed * 1103515245 + 12345;
      const int grain = static_cast<int>((seed >> 16) % 41) - 20;
      bitmap.SetPixel(x, y,
                      Gdiplus::Color(GetRValue(kJpegColor) + grain, GetGValue(kJpegColor) + grain,
                                     GetBValue(kJpegColor) + grain));
    }
  }
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
  std::vector<unsigned char> bytes;
  if (bitmap.Save(stream, jpeg, nullptr) == Gdiplus::Ok) {
    HGLOBAL global = nullptr;
    STATSTG stat{};
    if (SUCCEEDED(GetHGlobalFromStream(stream, &global)) &&
        SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
      const auto* data = static_cast<const unsigned char*>(GlobalLock(global));
      bytes.assign(data, data + stat.cbSize.QuadPart);
      GlobalUnlock(global);
    }
  }
  stream->Release();
  return bytes;
}

// What a broken file should come to: the frames it shows (0: refused; -1: either shown or
// refused, as the decoder can), and its colour a quarter down the picture.
struct Broken {
  const char* what;
  const char* file_name;
  std::vector<unsigned char> bytes;
  int frames;
  COLORREF middle;
};

std::vector<Broken> BrokenFiles() {
  const BuiltGif three = ThreeFrames();
  std::vector<unsigned char> bad_frame = three.bytes;
  // The second frame's first code after its clear code is one the table does not hold yet.
  const size_t second = three.frame_data[1] + 2;
  bad_frame[second + 1] = 0xFF;   // code 256 (clear) fills 9 bits of bytes 0-1; the next code
  bad_frame[second + 2] |= 0x03;  // starts at bit 9: 0x1FF
  std::vector<unsigned char> bad_code_size = three.bytes;
  bad_code_size[three.frame_data[1]] = 12;
  std::vector<unsigned char> outside =
      MakeGif(16, 16, {{0, 0, 16, 16, kYellow}, {12, 12, 16, 16, kRed}, {0, 0, 8, 8, kBlue}}).bytes;
  std::vector<unsigned char> no_frames = Cut(three.bytes, three.frame_start[0]);
  no_frames.push_back(0x3B);
  std::vector<unsigned char> huge = ThreeFrames().bytes;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // a screen of 65535 x 65535
  const std::vector<unsigned char> jpeg = MakeJpeg();
  const char text[] = "This is a note, not a picture.\r\n";
  return {
      {"GIF cut in the middle of its third frame", "cut.gif",
       Cut(three.bytes, (three.frame_data[2] + three.frame_end[2]) / 2), 2, Color(kRed)},
      {"GIF cut before its trailer", "no_trailer.gif", Cut(three.bytes, three.bytes.size() - 1), 3,
       Color(kRed)},
      {"GIF cut in the middle of its first frame", "cut_first.gif",
       Cut(three.bytes, (three.frame_data[0] + three.frame_end[0]) / 2), -1, Color(kRed)},
      {"GIF whose second frame holds a code not yet defined", "bad_frame.gif", bad_frame, 1,
       Color(kRed)},
      {"GIF whose second frame has an impossible code size", "bad_code_size.gif", bad_code_size, 1,
       Color(kRed)},
      {"GIF with a frame reaching past the picture", "outside.gif", outside, 3, Color(kYellow)},
      {"GIF with no frames", "no_frames.gif", no_frames, 0, 0},
      {"GIF claiming 65535 x 65535 pixels", "huge.gif", huge, -1, Color(kRed)},
      {"empty file", "empty.gif", {}, 0, 0},
      {"text file named .gif", "note.gif", std::vector<unsigned char>(text, text + sizeof text - 1),
       0, 0},
      {"JPEG cut in half", "half.jpg", Cut(jpeg, jpeg.size() / 2), 1, kJpegColor},
      {"JPEG cut after its header", "header.jpg", Cut(jpeg, 200), -1, kJpegColor},
  };
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class Host : public Window {
 public:
  bool Create() {
    return CreateWindowObject(L"VantroBrokenPictureHost", 0, WS_POPUP, 0, 0, 200, 160, nullptr,
                              nullptr);
  }
};

// One host window for all tests: Wine without a window manager waits for a visible top-level
// window to go away, so it is never shown and lives until the process ends.
HWND SharedHost() {
  static Host* host = [] {
    auto* h = new Host;
    h->Create();
    return h;
  }();
  return host->hwnd();
}

// The colour a quarter down the picture, in the middle across (a JPEG cut short keeps its top).
COLORREF PictureColor(HWND control, int picture_height) {
  RECT client{};
  GetClientRect(control, &client);
  Canvas canvas(client.right, client.bottom);
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  return canvas.At(client.right / 2, (client.bottom - picture_height) / 2 + picture_height / 4);
}

bool Refused(const Broken& b, bool loaded) {
  return b.frames == 0 || (b.frames < 0 && !loaded);
}

TEST(BrokenPictureTest, TheControlShowsWhatCouldBeDecodedOrKeepsItsPicture) {
  testing::TempFolder dir;
  const BuiltGif kept = MakeGif(8, 8, {{0, 0, 8, 8, kYellow}, {0, 0, 8, 8, kGreen}});
  for (const Broken& b : BrokenFiles()) {
    SCOPED_TRACE(b.what);
    const std::filesystem::path file = dir / b.file_name;
    testing::WriteBytes(file, std::string(b.bytes.begin(), b.bytes.end()));
    AniGIF gif;
    ASSERT_TRUE(gif.Create(SharedHost(), 0, 0, 40, 40, 1));
    gif.SetTransparent(false);
    gif.SetBackColor(kBackColor);
    ASSERT_TRUE(gif.LoadMemory(kept.bytes.data(), kept.bytes.size()));
    const bool loaded = gif.LoadFile(file.wstring());
    const COLORREF shown = PictureColor(gif.hwnd(), gif.picture_height());
    if (Refused(b, loaded)) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(gif.frame_count(), 2) << "the picture it had stays";
      EXPECT_EQ(shown, Color(kYellow));
      continue;
    }
    EXPECT_TRUE(loaded);
    if (b.frames > 0) {
      EXPECT_EQ(gif.frame_count(), b.frames);
    }
    EXPECT_GE(gif.frame_count(), 1);
    EXPECT_GT(gif.picture_width(), 0);
    EXPECT_GT(gif.picture_height(), 0);
    EXPECT_TRUE(Near(shown, b.middle, 40)) << std::hex << shown << " for " << b.middle;
  }
}

// The drop window starting with a broken picture chosen shows what could be decoded of it, or
// its built-in picture.
TEST(BrokenPictureTest, TheDropWindowShowsWhatCouldBeDecodedOrItsBuiltInPicture) {
  AniGIF built_in;
  ASSERT_TRUE(built_in.Create(SharedHost(), 0, 0, 40, 40, 1));
  ASSERT_TRUE(built_in.LoadResource(IDR_DEFAULT_PICTURE));
  for (const Broken& b : BrokenFiles()) {
    SCOPED_TRACE(b.what);
    testing::TempFolder dir;
    std::filesystem::create_directories(dir / "Skin" / "MainPicture");
    testing::WriteBytes(dir / "Skin" / "MainPicture" / b.file_name,
                        std::string(b.bytes.begin(), b.bytes.end()));
    ASSERT_TRUE(WriteIniValue("User", "Picture", b.file_name, dir / kSettingsFileName));
    auto form = std::make_unique<DropWindow>(dir.path());
    ASSERT_TRUE(form->Start());
    testing::PumpMessages();  // the picture loads as the window's first message
    const AniGIF& picture = form->picture();
    ASSERT_GE(picture.frame_count(), 1) << "an empty picture";
    const COLORREF shown = PictureColor(form->picture_window(), picture.picture_height());
    // The built-in picture is animated, none of the broken ones is more than three frames.
    const bool fell_back = picture.frame_count() == built_in.frame_count();
    if (b.frames == 0) {
      EXPECT_TRUE(fell_back);
    } else if (b.frames > 0) {
      EXPECT_EQ(picture.frame_count(), b.frames);
    }
    if (!fell_back) {
      EXPECT_TRUE(Near(shown, b.middle, 40)) << std::hex << shown << " for " << b.middle;
    }
    form->ReleaseHotKeys();
    form.reset();
    testing::PumpMessages();
  }
}

// A picture of very many frames keeps them smaller than it shows them, within the budget, and
// draws them enlarged to its full size.
TEST(BrokenPictureTest, VeryManyFramesAreKeptSmallerAndDrawnEnlarged) {
  std::vector<GifFrame> frames;
  for (int i = 0; i < 170; ++i) frames.push_back({0, 0, 8, 8, i % 2 == 0 ? kRed : kBlue});
  const BuiltGif many = MakeGif(8, 8, frames);
  AniGIF gif;
  ASSERT_TRUE(gif.Create(SharedHost(), 0, 0, 160, 160, 1));
  gif.SetTransparent(false);
  gif.SetBackColor(kBackColor);
  gif.SetScale(20.0);  // 8 x 8 shown at 160 x 160: 17 MB for all the frames at that size
  ASSERT_TRUE(gif.LoadMemory(many.bytes.data(), many.bytes.size()));
  EXPECT_EQ(gif.frame_count(), 170);
  EXPECT_EQ(gif.picture_width(), 160);
  EXPECT_EQ(gif.picture_height(), 160);
  EXPECT_LT(gif.kept_frame_width(), 160);
  EXPECT_GT(gif.kept_frame_width(), 100);
  EXPECT_LE(size_t{4} * gif.kept_frame_width() * gif.kept_frame_height() * 170,
            kPictureFrameBudget);
  Canvas canvas(160, 160);
  gif.PaintTo(canvas.dc());
  for (POINT p : {POINT{0, 0}, POINT{159, 0}, POINT{80, 80}, POINT{0, 159}, POINT{159, 159}}) {
    EXPECT_EQ(canvas.At(p.x, p.y), Color(kRed)) << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace vantro
