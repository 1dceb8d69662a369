/*
 * Checks RepairPicture, which returns mended bytes, or no value when nothing needs mending or the
 * bytes are not a picture it can mend. GIFs built by MakeGif that are damaged or cut are cut back
 * to the end of the last whole frame and closed with the 0x3B trailer, and a first frame that is
 * not whole leaves nothing to keep. A JPEG cut short gets the FF D9 end marker. Each mended result
 * is passed through again to check that it needs no further mending.
 */
#include "picture/picture_repair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/gif_test_util.h"

namespace vantro {
namespace {

using testing::BuiltGif;
using testing::Cut;
using testing::GifFrame;
using testing::MakeGif;

using Bytes = std::vector<unsigned char>;

// Pixels of the eight colours in no order, which LZW hardly shrinks: its codes grow to 12 bits
// and its table fills up more than once in a 128 x 128 frame.
Bytes Noise(size_t count, uint32_t seed) {
  // A linear congruential generator; bits 16 and up, taken modulo 8, pick one of the eight
  // colours, and the same seed always gives the same pixels, so every run builds the same frames.
  Bytes pixels(count);
  for (unsigned char& p : pixels) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<unsigned char>((seed >> 16) % 8);
  }
  return pixels;
}

// Plain: three solid 16 x 16 frames. Compressed: two 128 x 128 noise frames with different seeds,
// then a flat 64 x 64 cyan frame, with the final true passed to MakeGif.
BuiltGif Frames(bool compress) {
  if (!compress) {
    return MakeGif(16, 16,
                   {{0, 0, 16, 16, testing::kRed},
                    {4, 4, 8, 8, testing::kGreen},
                    {0, 0, 16, 16, testing::kBlue}});
  }
  return MakeGif(128, 128,
                 {{0, 0, 128, 128, 0, Noise(128 * 128, 1)},
                  {0, 0, 128, 128, 0, Noise(128 * 128, 2)},
                  {0, 0, 64, 64, 0, Bytes(64 * 64, testing::kCyan)}},
                 true);
}

// Keeps the first size bytes and adds the trailer byte, which is what a mended GIF should equal
// when it ends at that frame boundary.
Bytes Closed(const Bytes& bytes, size_t size) {
  Bytes out = Cut(bytes, size);
  out.push_back(0x3B);
  return out;
}

std::optional<Bytes> Repair(const Bytes& bytes) {
  return RepairPicture(bytes.data(), bytes.size());
}

TEST(PictureRepairTest, GifsKeepTheirWholeFramesUpToTheFirstDamagedOne) {
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain codes");
    const BuiltGif gif = Frames(compress);
    const Bytes& whole = gif.bytes;
    Bytes bad_code = whole;  // the second frame's second code is one the table does not hold
    bad_code[gif.frame_data[1] + 3] = 0xFF;
    bad_code[gif.frame_data[1] + 4] = 0xFF;
    auto code_size = [&](unsigned char size) {
      Bytes b = whole;
      // Overwrites the second frame's code size byte; sizes 0, 1 and 12 each make that frame
      // damaged, so only the first frame is kept.
      b[gif.frame_data[1]] = size;
      return b;
    };
    // The last byte, the trailer, is replaced by 0x00; the expected result is the whole file, so
    // the stray byte is dropped and the trailer put back.
    Bytes stray = Cut(whole, whole.size() - 1);
    stray.push_back(0x00);
    // A cut anywhere in the third frame or its descriptor keeps the first two frames, a cut in the
    // second frame's extension keeps only the first, and a cut inside the first frame or the
    // colour table leaves no value.
    struct Case {
      const char* what;
      Bytes bytes;
      std::optional<Bytes> want;
    } cases[] = {
        {"whole", whole, std::nullopt},
        {"no trailer", Cut(whole, whole.size() - 1), whole},
        {"a stray byte for a trailer", stray, whole},
        {"cut in the third frame's pixels", Cut(whole, gif.frame_end[2] - 40),
         Closed(whole, gif.frame_end[1])},
        {"cut in the third frame's descriptor", Cut(whole, gif.frame_data[2] - 3),
         Closed(whole, gif.frame_end[1])},
        {"cut after the second frame", Cut(whole, gif.frame_end[1]),
         Closed(whole, gif.frame_end[1])},
        {"cut in the second frame's extension", Cut(whole, gif.frame_start[1] + 3),
         Closed(whole, gif.frame_end[0])},
        {"cut in the first frame", Cut(whole, gif.frame_end[0] - 1), std::nullopt},
        {"cut in the global colour table", Cut(whole, 20), std::nullopt},
        {"a code not defined yet", bad_code, Closed(whole, gif.frame_end[0])},
        {"code size 12", code_size(12), Closed(whole, gif.frame_end[0])},
        {"code size 1", code_size(1), Closed(whole, gif.frame_end[0])},
        {"code size 0", code_size(0), Closed(whole, gif.frame_end[0])},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::optional<Bytes> got = Repair(c.bytes);
      // Asserting presence first stops the case before a missing value could be dereferenced
      // below.
      ASSERT_EQ(got.has_value(), c.want.has_value());
      if (!got) continue;
      EXPECT_EQ(got->size(), c.want->size());
      EXPECT_TRUE(*got == *c.want);
      EXPECT_FALSE(Repair(*got)) << "a mended file needs no more mending";
    }
  }
}

// A 16 x 16 frame needs 256 pixels; 128 or 1 before the end code, or a zero width or height, makes
// the second frame damaged, so both encodings keep only the first frame.
TEST(PictureRepairTest, AGifFrameWithTooFewPixelsOrNoneIsDamaged) {
  struct Case {
    const char* what;
    GifFrame second;
  } cases[] = {
      {"half its pixels, then the end code", {0, 0, 16, 16, 0, Bytes(128, testing::kBlue)}},
      {"one pixel, then the end code", {0, 0, 16, 16, 0, Bytes(1, testing::kBlue)}},
      {"no width", {0, 0, 0, 16, testing::kBlue}},
      {"no height", {0, 0, 16, 0, testing::kBlue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool compress : {false, true}) {
      const BuiltGif gif =
          MakeGif(16, 16, {{0, 0, 16, 16, testing::kRed}, c.second, {0, 0, 16, 16, testing::kBlue}},
                  compress);
      const std::optional<Bytes> got = Repair(gif.bytes);
      ASSERT_TRUE(got.has_value());
      EXPECT_TRUE(*got == Closed(gif.bytes, gif.frame_end[0]));
    }
  }
}

// The cut file is the start with FF D9 appended; a file that already ends in FF D9 gives no value,
// and so does the mended one.
TEST(PictureRepairTest, AJpegCutShortGetsItsEndMarker) {
  const Bytes start = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
  Bytes ended = start;
  ended.insert(ended.end(), {0x12, 0x34, 0xFF, 0xD9});
  Bytes mended = start;
  mended.insert(mended.end(), {0xFF, 0xD9});
  EXPECT_EQ(Repair(start), mended);
  EXPECT_FALSE(Repair(ended)) << "nothing to mend";
  EXPECT_FALSE(Repair(mended));
}

// Empty bytes, plain text, a GIF header too short for its screen, a bare FF D8 start and a short
// BMP header all give no value, as does a null pointer with a non-zero size.
TEST(PictureRepairTest, BytesOfNoPictureAreLeftAlone) {
  const std::string text = "This is a note, not a picture.\r\n";
  const Bytes cases[] = {
      Bytes(),
      Bytes(text.begin(), text.end()),
      {'G', 'I', 'F', '8', '9', 'a', 1, 0},  // too short for its screen
      {0xFF, 0xD8},
      {'B', 'M', 0, 0, 0, 0},
  };
  for (const Bytes& bytes : cases) EXPECT_FALSE(Repair(bytes)) << bytes.size() << " bytes";
  EXPECT_FALSE(RepairPicture(nullptr, 5));
}

}  // namespace
}  // namespace vantro
