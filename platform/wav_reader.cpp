// Our WAV reader. The chunks up to the sound data must lie inside the file. A format
// chunk must come somewhere before the data chunk (other chunks may come first; a
// second format chunk is skipped) and be PCM (plain, or the extensible form with the
// PCM sub-format) at 8 or 16 bits in one or two channels; a data chunk that ends inside
// a sample frame plays its whole frames only. The samples are the mixer's 16-bit ones,
// and the rate stays the file's own: the mixer steps through it at the output rate.
#include "platform/wav_reader.h"

#include <cmath>
#include <cstring>

#include "platform/little_endian.h"
#include "platform/mixer.h"

namespace platform_internal {
namespace {

constexpr uint32_t kPcm = 1, kExtensible = 0xFFFE;
constexpr uint32_t kLowestRate = 1000, kHighestRate = 384000;
// The rest of the extensible form's PCM sub-format after its leading tag.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Format {
  uint32_t channels = 0, rate = 0, bits = 0;
};

const char* ReadFormat(const uint8_t* chunk, uint64_t length, Format& f) {
  if (length < 16) return "its format chunk is cut short";
  uint32_t tag = Le16(chunk);
  f.channels = Le16(chunk + 2);
  f.rate = Le32(chunk + 4);
  const uint32_t blockAlign = Le16(chunk + 12);
  f.bits = Le16(chunk + 14);
  if (tag == kExtensible) {
    if (length < 40 || Le16(chunk + 16) < 22) return "its extensible format chunk is cut short";
    tag = std::memcmp(chunk + 26, kPcmGuidTail, sizeof kPcmGuidTail) == 0 ? Le16(chunk + 24) : 0;
  }
  if (tag != kPcm) return "a sample format the game does not read (only PCM)";
  if (f.channels == 0) return "it has no channels";
  if (f.channels > 2) return "more than two channels";
  if (f.bits != 8 && f.bits != 16) return "samples of neither 8 nor 16 bits";
  if (f.rate < kLowestRate || f.rate > kHighestRate) return "a sample rate outside 1,000 to 384,000";
  if (blockAlign != f.channels * f.bits / 8) return "a block size that does not match its samples";
  return nullptr;
}

// An 8-bit sample, unsigned about 128, widened to (v - 128) / 128 times 32,767, to the
// nearest (an exact half to even): 0 gives -32,767 and 255 gives 32,511, not 32,512.
int16_t Widen8(uint8_t v) {
  return static_cast<int16_t>(std::lrint((int32_t{v} - 128) * 32767.0 / 128.0));
}

}  // namespace

const char* ReadWav(const uint8_t* data, size_t size, SoundData& out) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return "not a RIFF WAVE sound";
  }
  Format format;
  bool haveFormat = false;
  size_t at = 12;
  while (size - at >= 8) {
    const uint8_t* chunk = data + at;
    const uint64_t length = Le32(chunk + 4);
    const bool isData = std::memcmp(chunk, "data", 4) == 0;
    if (length > size - at - 8) {
      return isData ? "its sound data claims more than the file holds"
                    : "a chunk claims more than the file holds";
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
      if (const char* bad = ReadFormat(chunk + 8, length, format)) return bad;
      haveFormat = true;
    } else if (isData) {
      if (!haveFormat) return "its sound data comes before its format";
      const size_t frameBytes = format.channels * format.bits / 8;
      const size_t frames = static_cast<size_t>(length) / frameBytes;
      const uint8_t* samples = chunk + 8;
      out = SoundData{};
      out.rate = static_cast<int>(format.rate);
      out.channels = static_cast<int>(format.channels);
      out.frames = static_cast<int64_t>(frames);
      out.samples.resize(frames * format.channels);
      for (size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = format.bits == 8 ? Widen8(samples[i]) : static_cast<int16_t>(Le16(samples + 2 * i));
      }
      return nullptr;
    }
    at += 8 + static_cast<size_t>(length) + (length & 1);
    if (at > size) break;
  }
  return haveFormat ? "it has no sound data" : "it has no format chunk";
}

}  // namespace platform_internal
