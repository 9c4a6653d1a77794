// Our picture and sound readers against SDL's loaders, which the game used before it
// had its own: over every BMP and WAV variant a person might save in place of one of
// the game's files, both must take the same files and give the same pixels (as 8-bit
// channels) and the same 16-bit samples.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <random>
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
using le_bytes::Set32;

using Bytes = std::vector<uint8_t>;

struct BmpShape {
  const char* name;
  int width, height;  // a negative height stores the rows from the top
  int bits;
  uint32_t compression;         // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t headerSize;          // 12, 40, 108 or 124
  uint32_t colours;             // palette entries written (0: the depth's full count)
  std::vector<uint32_t> masks;  // red, green, blue for bit fields
};

// A picture of random pixels in the given shape. RLE data mixes runs, literal groups,
// row ends and a skip, each row kept inside the picture.
Bytes MakeBmp(const BmpShape& s, std::mt19937& random) {
  const bool os2 = s.headerSize == 12;
  const uint32_t entries = s.bits <= 8 ? (s.colours != 0 ? s.colours : 1u << s.bits) : 0;
  const uint32_t entryBytes = os2 ? 3 : 4;
  const uint32_t maskBytes = s.compression == 3 && s.headerSize == 40 ? 12 : 0;
  Bytes out = {'B', 'M'};
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);  // pixel data offset, set below
  Put32(out, s.headerSize);
  if (os2) {
    Put16(out, static_cast<uint32_t>(s.width));
    Put16(out, static_cast<uint32_t>(s.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(s.bits));
  } else {
    Put32(out, static_cast<uint32_t>(s.width));
    Put32(out, static_cast<uint32_t>(s.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(s.bits));
    Put32(out, s.compression);
    Put32(out, 0);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, s.colours);
    Put32(out, 0);
    const size_t headerEnd = 14 + s.headerSize;
    if (s.compression == 3 && s.headerSize > 40) {
      for (uint32_t m : s.masks) Put32(out, m);
    }
    out.resize(headerEnd, 0);
    if (s.headerSize >= 108) out[14 + 56] = 'B', out[14 + 57] = 'G', out[14 + 58] = 'R', out[14 + 59] = 's';
    if (maskBytes != 0) {
      for (uint32_t m : s.masks) Put32(out, m);
    }
  }
  for (uint32_t i = 0; i < entries; ++i) {
    for (uint32_t b = 0; b < entryBytes; ++b) out.push_back(static_cast<uint8_t>(random()));
  }
  Set32(out, 10, static_cast<uint32_t>(out.size()));
  const int w = s.width, h = s.height < 0 ? -s.height : s.height;
  auto index = [&] { return static_cast<uint32_t>(random() % entries); };
  if (s.compression == 1 || s.compression == 2) {
    const bool four = s.compression == 2;
    for (int y = 0; y < h; ++y) {
      int x = 0;
      if (y == h / 2 && w > 3) {  // a skip of two pixels right and none up
        out.insert(out.end(), {0, 2, 2, 0});
        x = 2;
      }
      while (x < w) {
        const int left = w - x;
        if (random() % 2 == 0 || left < 3) {
          const int n = 1 + static_cast<int>(random() % std::min(left, 255));
          out.push_back(static_cast<uint8_t>(n));
          out.push_back(static_cast<uint8_t>(four ? index() << 4 | index() : index()));
          x += n;
        } else {
          const int n = 3 + static_cast<int>(random() % std::min(left - 2, 253));
          out.push_back(0);
          out.push_back(static_cast<uint8_t>(n));
          const int bytes = four ? (n + 1) / 2 : n;
          for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(four ? index() << 4 | (2 * i + 1 < n ? index() : 0) : index()));
          }
          if (bytes % 2 == 1) out.push_back(0);
          x += n;
        }
      }
      if (y + 1 < h) out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
  } else {
    const size_t rowBytes = (static_cast<size_t>(w) * s.bits + 31) / 32 * 4;
    for (int y = 0; y < h; ++y) {
      Bytes row(rowBytes, 0);
      for (int x = 0; x < w; ++x) {
        if (s.bits <= 8) {
          const size_t bit = static_cast<size_t>(x) * s.bits;
          row[bit / 8] |= static_cast<uint8_t>(index() << (8 - s.bits - bit % 8));
        } else {
          for (int b = 0; b < s.bits / 8; ++b) row[x * (s.bits / 8) + b] = static_cast<uint8_t>(random());
        }
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  Set32(out, 2, static_cast<uint32_t>(out.size()));
  return out;
}

// SDL's reading: the surface converted to 8-bit channels, alpha dropped. False when
// SDL refuses the file.
bool SdlPixels(const Bytes& file, int& w, int& h, std::vector<uint32_t>& rgb) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (loaded == nullptr) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) return false;
  w = converted->w;
  h = converted->h;
  rgb.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                        static_cast<size_t>(y) * converted->pitch);
    for (int x = 0; x < w; ++x) rgb[static_cast<size_t>(y) * w + x] = row[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(converted);
  return true;
}

// The file read by us as SDL reads it: the same size and pixels.
void ExpectReadAsSdlReadIt(const char* name, const Bytes& file) {
  int w = 0, h = 0;
  std::vector<uint32_t> expected;
  ASSERT_TRUE(SdlPixels(file, w, h, expected)) << name << ": SDL refuses it: " << SDL_GetError();
  platform_internal::RgbPicture ours;
  const char* bad = platform_internal::ReadBmp(file.data(), file.size(), ours);
  ASSERT_EQ(bad, nullptr) << name << ": expected it read, refused for " << bad;
  EXPECT_EQ(ours.width, w) << name;
  EXPECT_EQ(ours.height, h) << name;
  ASSERT_EQ(ours.rgb.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (ours.rgb[i] != expected[i]) {
      ADD_FAILURE() << name << ": pixel " << i % w << "," << i / w << " expected " << std::hex
                    << expected[i] << " as SDL read it, got " << ours.rgb[i];
      return;
    }
  }
}

TEST(SdlReaders, EveryBmpVariantReadsAsSdlReadIt) {
  const BmpShape shapes[] = {
      {"1-bit", 37, 5, 1, 0, 40, 0, {}},
      {"1-bit top-down", 9, -4, 1, 0, 40, 0, {}},
      {"2-bit", 13, 3, 2, 0, 40, 0, {}},
      {"4-bit", 21, 6, 4, 0, 40, 0, {}},
      {"4-bit, 5 colours", 7, 7, 4, 0, 40, 5, {}},
      {"8-bit", 33, 9, 8, 0, 40, 0, {}},
      {"8-bit, 17 colours, top-down", 10, -10, 8, 0, 40, 17, {}},
      {"8-bit, old header", 11, 4, 8, 0, 12, 0, {}},
      {"24-bit, old header", 5, 3, 24, 0, 12, 0, {}},
      {"16-bit 555", 15, 7, 16, 0, 40, 0, {}},
      {"16-bit 565 bit fields", 15, 7, 16, 3, 40, 0, {0xF800, 0x07E0, 0x001F}},
      {"16-bit 555 bit fields, top-down", 8, -3, 16, 3, 40, 0, {0x7C00, 0x03E0, 0x001F}},
      {"24-bit", 17, 9, 24, 0, 40, 0, {}},
      {"24-bit top-down", 3, -8, 24, 0, 40, 0, {}},
      {"24-bit, V5 header", 7, 2, 24, 0, 124, 0, {}},
      {"32-bit", 9, 9, 32, 0, 40, 0, {}},
      {"32-bit, V4 header", 4, -4, 32, 0, 108, 0, {}},
      {"32-bit bit fields", 6, 6, 32, 3, 40, 0, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"32-bit bit fields, RGBA order, V5", 6, 6, 32, 3, 124, 0, {0xFF000000, 0x00FF0000, 0x0000FF00}},
      {"RLE8", 40, 12, 8, 1, 40, 0, {}},
      {"RLE8, 30 colours", 300, 3, 8, 1, 40, 30, {}},
      {"RLE4", 41, 12, 4, 2, 40, 0, {}},
      {"RLE4, 9 colours", 8, 8, 4, 2, 40, 9, {}},
  };
  std::mt19937 random(2026);
  for (const BmpShape& shape : shapes) {
    for (int round = 0; round < 3; ++round) {
      ExpectReadAsSdlReadIt(shape.name, MakeBmp(shape, random));
    }
  }
}

// RLE pictures whose runs meet the right edge or go over the top row: wherever SDL too
// drops what lands outside the picture, it gives the pixels we give.
TEST(SdlReaders, RleClippedAtTheEdgesReadsAsSdlReadIt) {
  for (const rle_pictures::ClipCase& c : rle_pictures::ClipCases()) {
    if (c.sdlAgrees) ExpectReadAsSdlReadIt(c.name, rle_pictures::RleBmp(4, 2, c.codes, c.bits));
  }
}

// SDL's reading as the old loader did it: 16-bit samples in the file's own channel
// count and rate.
bool SdlSamples(const Bytes& file, int& rate, int& channels, std::vector<int16_t>& samples) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &buffer,
                     &length) == nullptr) {
    return false;
  }
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      spec.channels, spec.freq);
  std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1) + 1);
  std::copy_n(buffer, length, work.data());
  SDL_FreeWAV(buffer);
  size_t bytes = length;
  if (built > 0) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    bytes = static_cast<size_t>(cvt.len_cvt);
  }
  rate = spec.freq;
  channels = spec.channels;
  samples.resize(bytes / 2);
  std::copy_n(work.data(), samples.size() * 2, reinterpret_cast<Uint8*>(samples.data()));
  return true;
}

Bytes MakeWav(int rate, int bits, int channels, bool extensible, size_t frames, size_t extraBytes,
              std::mt19937& random) {
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t data = static_cast<uint32_t>(frames * block + extraBytes);
  Bytes out = {'R', 'I', 'F', 'F'};
  Put32(out, 0);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, extensible ? 40 : 16);
  Put16(out, extensible ? 0xFFFE : 1);
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * block);
  Put16(out, block);
  Put16(out, static_cast<uint32_t>(bits));
  if (extensible) {
    Put16(out, 22);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, channels == 1 ? 0x4 : 0x3);
    out.insert(out.end(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA,
                           0x00, 0x38, 0x9B, 0x71});
  }
  out.insert(out.end(), {'L', 'I', 'S', 'T'});  // a chunk to step over, of odd length
  Put32(out, 3);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, data);
  for (uint32_t i = 0; i < data; ++i) out.push_back(static_cast<uint8_t>(random()));
  Set32(out, 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

TEST(SdlReaders, EveryPcmVariantReadsAsSdlReadIt) {
  std::mt19937 random(42);
  for (int rate : {8000, 11025, 22050, 32000, 44100, 48000, 96000}) {
    for (int bits : {8, 16}) {
      for (int channels : {1, 2}) {
        for (bool extensible : {false, true}) {
          for (size_t extra : {size_t{0}, size_t{1}}) {
            const std::string name = std::to_string(rate) + " Hz, " + std::to_string(bits) + "-bit, " +
                                     std::to_string(channels) + " channel(s)" +
                                     (extensible ? ", extensible" : "") + (extra ? ", a byte over" : "");
            const Bytes file = MakeWav(rate, bits, channels, extensible, 300 + random() % 300, extra, random);
            int sdlRate = 0, sdlChannels = 0;
            std::vector<int16_t> expected;
            ASSERT_TRUE(SdlSamples(file, sdlRate, sdlChannels, expected)) << name << ": " << SDL_GetError();
            platform_internal::SoundData ours;
            const char* bad = platform_internal::ReadWav(file.data(), file.size(), ours);
            ASSERT_EQ(bad, nullptr) << name << ": expected it read, refused for " << bad;
            EXPECT_EQ(ours.rate, sdlRate) << name;
            EXPECT_EQ(ours.channels, sdlChannels) << name;
            EXPECT_EQ(ours.frames, static_cast<int64_t>(expected.size()) / sdlChannels) << name;
            ASSERT_EQ(ours.samples.size(), expected.size()) << name;
            // SDL widens 8-bit samples eight at a time, rounding; the last few that make
            // no eight it truncates, one lower in size at most. Ours all round.
            const size_t tail = bits == 8 ? expected.size() - expected.size() % 8 : expected.size();
            for (size_t i = 0; i < expected.size(); ++i) {
              if (i >= tail && std::abs(ours.samples[i] - expected[i]) <= 1) continue;
              if (ours.samples[i] != expected[i]) {
                ADD_FAILURE() << name << ": sample " << i << " of " << expected.size() << " expected "
                              << expected[i] << " as SDL gave it, got " << ours.samples[i];
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
