// Our BMP and WAV readers on damaged and hostile files: each is refused with a reason
// that says what is wrong, and nothing is allocated beyond what the file's own
// picture or sound needs; every cut of a good file is refused or read, never misread.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "platform/mixer.h"
#include "platform/wav_reader.h"
#include "support/le_bytes.h"
#include "support/rle_pictures.h"

namespace {

using le_bytes::Put16;
using le_bytes::Put32;
using le_bytes::Set16;
using le_bytes::Set32;

using Bytes = std::vector<uint8_t>;
using platform_internal::ReadBmp;
using platform_internal::ReadWav;
using platform_internal::RgbPicture;
using platform_internal::SoundData;
using rle_pictures::RleBmp;

// A 4 x 3 picture with a 40-byte header: 8 bits with a 4-colour palette, or 24 bits.
Bytes GoodBmp(int bits) {
  const uint32_t palette = bits == 8 ? 4 * 4 : 0;
  // Rows are padded to a multiple of 4 bytes. Four 8-bit pixels are 32 bits, and 63 / 32 * 4 gives
  // 4 bytes; at 24 bits they are 96, and 127 / 32 * 4 gives 12. Neither needs padding, so the
  // files are 54 + 16 + 12 = 82 and 54 + 36 = 90 bytes, and a cut of even one byte takes a pixel's
  // data.
  const uint32_t rowBytes = (4 * static_cast<uint32_t>(bits) + 31) / 32 * 4;
  Bytes out = {'B', 'M'};
  // The order of these writes fixes the offsets that the damaged cases patch: 10 is the start of
  // the pixels, 14 the header size, 18 the width, 22 the height, 28 the depth, 30 the compression,
  // 46 the colours used. A field added or moved here shifts those after it, and the cases would
  // then damage something else.
  Put32(out, 54 + palette + 3 * rowBytes);
  Put32(out, 0);
  Put32(out, 54 + palette);
  Put32(out, 40);
  Put32(out, 4);
  Put32(out, 3);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);
  Put32(out, 3 * rowBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, bits == 8 ? 4 : 0);
  Put32(out, 0);
  for (uint32_t i = 0; i < palette; ++i) out.push_back(static_cast<uint8_t>(0x40 * (i / 4)));
  // At 8 bits a pixel is a palette index, and i % 4 keeps it within the four entries, or the good
  // file would itself be refused.
  for (uint32_t i = 0; i < 3 * rowBytes; ++i) out.push_back(static_cast<uint8_t>(bits == 8 ? i % 4 : i));
  return out;
}

Bytes Cut(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

Bytes With(Bytes b, const std::function<void(Bytes&)>& change) {
  // Like Cut, this works on its own copy, so the two can be nested: the file is shortened first
  // and then edited, and the edit has to stay within the length that is left.
  change(b);
  return b;
}

// A mono 16-bit sound of 10 frames at 22,050 Hz.
Bytes GoodWav() {
  Bytes out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out the first 8 bytes, so it is 56 in a file of 64. The sound cases also
  // patch by offset: 16 is the format chunk's size, 20 the format tag, 22 the channels, 24 the
  // rate, 32 the block size, 34 the bits, 40 the data chunk's size.
  Put32(out, 36 + 20);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 22050);
  Put32(out, 44100);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, 20);
  for (int i = 0; i < 20; ++i) out.push_back(static_cast<uint8_t>(i * 13));
  return out;
}

struct Case {
  const char* name;
  Bytes bytes;
  const char* reason;  // part of the reason given
};

TEST(AssetReaders, DamagedPicturesAreRefusedForWhatIsWrong) {
  // Limits are tried just past the edge as well as far beyond it: 89 of 90 bytes, or pixels said
  // to start at 91. The old header case keeps 22 bytes where 14 + 12 are needed. In the RLE codes
  // {3, 0, 1, 7} puts colour 7 in the last of four columns, still inside the picture and so judged
  // against the palette. The RLE4 run {2, 0x1F} alternates colours 1 and 15, so its second pixel
  // is the bad one.
  const Case cases[] = {
      {"empty", {}, "not a BMP"},
      {"not BM", With(GoodBmp(24), [](Bytes& b) { b[0] = 'P'; }), "not a BMP"},
      {"header cut short", Cut(GoodBmp(24), 40), "cut short"},
      {"old header cut short", With(Cut(GoodBmp(24), 22),
                                    [](Bytes& b) { Set32(b, 14, 12); }), "cut short"},
      {"header size past the end", With(GoodBmp(24), [](Bytes& b) { Set32(b, 14, 0xFFFFFFF0u); }), "cut short"},
      {"unknown header size", With(GoodBmp(24), [](Bytes& b) { Set32(b, 14, 20); }), "unknown BMP header"},
      {"no width", With(GoodBmp(24), [](Bytes& b) { Set32(b, 18, 0); }), "no size"},
      {"negative width", With(GoodBmp(24), [](Bytes& b) { Set32(b, 18, 0xFFFFFFFFu); }), "no size"},
      {"no height", With(GoodBmp(24), [](Bytes& b) { Set32(b, 22, 0); }), "no size"},
      {"width 4,097", With(GoodBmp(24), [](Bytes& b) { Set32(b, 18, 4097); }), "4,096"},
      {"height 2^31 from the top", With(GoodBmp(24), [](Bytes& b) { Set32(b, 22, 0x80000000u); }), "4,096"},
      {"4,096 square in 60 bytes", With(GoodBmp(24), [](Bytes& b) { Set32(b, 18, 4096), Set32(b, 22, 4096); }),
       "cannot fit"},
      {"rows one byte short", With(GoodBmp(24), [](Bytes& b) { b.pop_back(); }), "cannot fit"},
      {"pixels past the end", With(GoodBmp(24), [](Bytes& b) { Set32(b, 10, 0xFFFFFF00u); }), "past the end"},
      {"pixels just past the end", With(GoodBmp(24), [](Bytes& b) { Set32(b, 10, static_cast<uint32_t>(b.size()) + 1); }),
       "past the end"},
      {"depth 0", With(GoodBmp(24), [](Bytes& b) { Set16(b, 28, 0); }), "unknown pixel depth"},
      {"depth 7", With(GoodBmp(24), [](Bytes& b) { Set16(b, 28, 7); }), "unknown pixel depth"},
      {"depth 64", With(GoodBmp(24), [](Bytes& b) { Set16(b, 28, 64); }), "unknown pixel depth"},
      {"JPEG inside", With(GoodBmp(24), [](Bytes& b) { Set32(b, 30, 4); }), "compression"},
      {"compression 2^32 - 1", With(GoodBmp(24), [](Bytes& b) { Set32(b, 30, 0xFFFFFFFFu); }), "compression"},
      {"bit fields on 24 bits", With(GoodBmp(24), [](Bytes& b) { Set32(b, 30, 3); }), "bit-field"},
      {"bit fields broken", With(GoodBmp(24), [](Bytes& b) {
         // The three masks follow the 40-byte header, so they overwrite the first 12 bytes of what
         // were pixels. 0x0F0F is two runs of four bits with a gap between. The depth has to
         // become 16 too, or the file would be refused as in the case above, before its masks
         // matter.
         Set16(b, 28, 16), Set32(b, 30, 3), Set32(b, 54, 0x0F0F), Set32(b, 58, 0), Set32(b, 62, 0);
       }), "not contiguous"},
      {"RLE8 on 24 bits", With(GoodBmp(24), [](Bytes& b) { Set32(b, 30, 1); }), "RLE8"},
      {"palette of 2^32 - 1", With(GoodBmp(8), [](Bytes& b) { Set32(b, 46, 0xFFFFFFFFu); }), "palette"},
      {"palette past the end", With(GoodBmp(8), [](Bytes& b) { b.resize(60); Set32(b, 10, 58); Set32(b, 22, 1); Set32(b, 18, 1); }),
       "palette"},
      {"a pixel outside the palette", With(GoodBmp(8), [](Bytes& b) { b.back() = 9; }), "outside its palette"},
      {"RLE without its end mark", RleBmp(4, 2, {4, 1, 0, 0, 4, 1}), "end mark"},
      {"RLE literal past the end", RleBmp(4, 2, {0, 200, 1, 1}), "end mark"},
      {"RLE skip cut short", RleBmp(4, 2, {0, 2, 1}), "end mark"},
      {"RLE pixel outside the palette", RleBmp(4, 2, {4, 7, 0, 1}), "outside its palette"},
      {"RLE from the top", RleBmp(4, -2, {0, 1}), "from the top"},
      {"RLE 4,096 square without its end mark", RleBmp(4096, 4096, {0, 0, 0, 0}), "end mark"},
      {"RLE over the top without its end mark", RleBmp(4, 2, {0, 0, 0, 0, 4, 1, 255, 1}), "end mark"},
      {"RLE skip over the top cut short", RleBmp(4, 2, {0, 0, 0, 0, 0, 2, 1}), "end mark"},
      {"RLE literal over the top past the end", RleBmp(4, 2, {0, 0, 0, 0, 0, 9, 1, 1}), "end mark"},
      {"RLE pixel outside the palette on the right edge", RleBmp(4, 2, {3, 0, 1, 7, 0, 1}),
       "outside its palette"},
      {"RLE literal outside the palette on the right edge", RleBmp(4, 2, {1, 0, 0, 3, 0, 0, 7, 0, 0, 1}),
       "outside its palette"},
      {"RLE4 run with its second colour outside the palette", RleBmp(4, 2, {2, 0x1F, 0, 1}, 4),
       "outside its palette"},
  };
  for (const Case& c : cases) {
    RgbPicture picture;
    const char* reason = ReadBmp(c.bytes.data(), c.bytes.size(), picture);
    // strstr below needs a real string, so a file wrongly accepted ends the test here, while a
    // wrong reason is recorded and the remaining cases still run.
    ASSERT_NE(reason, nullptr) << c.name << ": expected it refused";
    EXPECT_NE(std::strstr(reason, c.reason), nullptr)
        << c.name << ": expected a reason with \"" << c.reason << "\", got \"" << reason << "\"";
    EXPECT_TRUE(picture.rgb.empty()) << c.name << ": nothing is handed back";
  }
}

// Runs and skips that claim far more than the picture holds cost only the pixels they
// reach, and pixels no run reaches take palette colour 0.
TEST(AssetReaders, RleRunsPastTheEdgesAreClipped) {
  Bytes codes;
  // {255, 1} is a run of 255 pixels of colour 1, and 2,000 of them claim 510,000 where a row has
  // three. No code ends the line between them, so the position must stay on the bottom row.
  for (int i = 0; i < 2000; ++i) codes.insert(codes.end(), {255, 1});  // half a million pixels
  // {0, 2, 255, 255} skips 255 right and 255 up, far over the top row, so the run {3, 1} after it
  // must draw nothing. {0, 1} is the end mark, without which the file is refused.
  codes.insert(codes.end(), {0, 2, 255, 255, 3, 1, 0, 1});
  Bytes file = RleBmp(3, 2, codes);
  Set32(file, 54, 0x00102030);
  Set32(file, 58, 0x00A0B0C0);
  RgbPicture picture;
  ASSERT_EQ(ReadBmp(file.data(), file.size(), picture), nullptr);
  // The pixels are listed from the top row down, while RLE codes start at the bottom, so the first
  // three are the row that no run reached.
  const std::vector<uint32_t> expected = {0x102030, 0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0};
  EXPECT_EQ(picture.rgb, expected) << "the bottom row from the first run, the rest colour 0";
}

// Where runs, literal groups and skips meet the right edge or go over the top row, only
// the pixels inside are drawn, and only they are judged against the palette; nothing
// moves on to another row.
TEST(AssetReaders, RleClippedAtTheEdgesDrawsOnlyThePixelsInside) {
  for (const rle_pictures::ClipCase& c : rle_pictures::ClipCases()) {
    const Bytes file = RleBmp(4, 2, c.codes, c.bits);
    RgbPicture picture;
    const char* bad = ReadBmp(file.data(), file.size(), picture);
    ASSERT_EQ(bad, nullptr) << c.name << ": expected it read, refused for " << bad;
    EXPECT_EQ(picture.rgb, rle_pictures::ClipPixels(c)) << c.name << ": expected " << c.pixels
                                                        << " ('#' ink, rows from the top)";
  }
}

TEST(AssetReaders, DamagedSoundsAreRefusedForWhatIsWrong) {
  // Where two fields depend on each other both are changed, so that the one under test is what
  // gets refused: six channels of 16 bits get a block size of 12, and 24-bit samples one of 3.
  // Renaming the format chunk to "junk" keeps its size, so the reader can step over it and meet
  // the data first. Cut to 30 bytes, the format chunk claims 16 but has 10 left.
  const Case cases[] = {
      {"empty", {}, "not a RIFF WAVE"},
      {"not WAVE", With(GoodWav(), [](Bytes& b) { b[8] = 'X'; }), "not a RIFF WAVE"},
      {"only the RIFF header", Cut(GoodWav(), 12), "no format"},
      {"format chunk cut short", Cut(GoodWav(), 30), "claims more"},
      {"format chunk of 4 bytes", With(GoodWav(), [](Bytes& b) { Set32(b, 16, 4); }), "cut short"},
      {"format claims 4 GB", With(GoodWav(), [](Bytes& b) { Set32(b, 16, 0xFFFFFFF0u); }), "claims more"},
      {"data chunk longer than the file", With(GoodWav(), [](Bytes& b) { Set32(b, 40, 21); }),
       "sound data claims more"},
      {"data claims 4 GB", With(GoodWav(), [](Bytes& b) { Set32(b, 40, 0xFFFFFFFFu); }), "sound data claims more"},
      {"no data chunk", Cut(GoodWav(), 36), "no sound data"},
      {"data before the format", With(GoodWav(), [](Bytes& b) { std::memcpy(&b[12], "junk", 4); }),
       "before its format"},
      {"zero channels", With(GoodWav(), [](Bytes& b) { Set16(b, 22, 0); }), "no channels"},
      {"six channels", With(GoodWav(), [](Bytes& b) { Set16(b, 22, 6), Set16(b, 32, 12); }), "two channels"},
      {"24-bit samples", With(GoodWav(), [](Bytes& b) { Set16(b, 34, 24), Set16(b, 32, 3); }), "8 nor 16"},
      {"0 bits", With(GoodWav(), [](Bytes& b) { Set16(b, 34, 0); }), "8 nor 16"},
      {"IEEE float", With(GoodWav(), [](Bytes& b) { Set16(b, 20, 3); }), "only PCM"},
      {"ADPCM", With(GoodWav(), [](Bytes& b) { Set16(b, 20, 2); }), "only PCM"},
      {"rate 0", With(GoodWav(), [](Bytes& b) { Set32(b, 24, 0); }), "sample rate"},
      {"rate 2^32 - 1", With(GoodWav(), [](Bytes& b) { Set32(b, 24, 0xFFFFFFFFu); }), "sample rate"},
      {"block size of 1 at 16 bits", With(GoodWav(), [](Bytes& b) { Set16(b, 32, 1); }), "block size"},
      {"block size of 0", With(GoodWav(), [](Bytes& b) { Set16(b, 32, 0); }), "block size"},
      {"extensible cut short", With(GoodWav(), [](Bytes& b) { Set16(b, 20, 0xFFFE); }), "extensible"},
  };
  for (const Case& c : cases) {
    SoundData sound;
    const char* reason = ReadWav(c.bytes.data(), c.bytes.size(), sound);
    ASSERT_NE(reason, nullptr) << c.name << ": expected it refused";
    EXPECT_NE(std::strstr(reason, c.reason), nullptr)
        << c.name << ": expected a reason with \"" << c.reason << "\", got \"" << reason << "\"";
    EXPECT_TRUE(sound.samples.empty()) << c.name << ": nothing is handed back";
  }
}

// Every prefix of a good file: read whole, or refused; never read past its end (the
// sanitizer builds see to that) and never a picture or sound of another size.
TEST(AssetReaders, EveryCutOfAGoodFileIsRefusedOrReadWhole) {
  // The three kinds fail differently when just the last byte is missing: the uncompressed pictures
  // lose part of their final row, and the RLE one is left with half of its end mark {0, 1}.
  for (const Bytes& good : {GoodBmp(24), GoodBmp(8), RleBmp(4, 2, {4, 1, 0, 0, 2, 0, 2, 1, 0, 1})}) {
    for (size_t n = 0; n < good.size(); ++n) {
      const Bytes cut = Cut(good, n);
      RgbPicture picture;
      EXPECT_NE(ReadBmp(cut.data(), cut.size(), picture), nullptr) << "a picture of " << good.size()
                                                                   << " bytes cut to " << n;
    }
    RgbPicture whole;
    EXPECT_EQ(ReadBmp(good.data(), good.size(), whole), nullptr);
  }
  const Bytes good = GoodWav();
  // This loop includes the full size, so its last pass checks the good file itself. A cut to 63
  // bytes still has a data chunk claiming 20, and must be refused rather than read as 9 frames.
  for (size_t n = 0; n <= good.size(); ++n) {
    const Bytes cut = Cut(good, n);
    SoundData sound;
    const char* reason = ReadWav(cut.data(), cut.size(), sound);
    if (n == good.size()) {
      EXPECT_EQ(reason, nullptr);
      EXPECT_EQ(sound.frames, 10);
    } else {
      EXPECT_NE(reason, nullptr) << "a sound cut to " << n << " bytes: its data chunk claims more";
    }
  }
}

}  // namespace
