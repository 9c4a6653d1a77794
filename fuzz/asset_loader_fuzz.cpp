// The picture and sound loaders, and under them our BMP and WAV readers, on arbitrary
// file contents: they must never crash and never take more than a picture or sound of
// the file's own size needs; what the readers take must be whole, and what the loaders
// accept a usable handle that releases cleanly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bmp_reader.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/wav_reader.h"

namespace {

std::string FuzzFile() {
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
  return std::string(folder != nullptr ? folder : "/tmp") + "/morvane-asset-fuzz-" +
         std::to_string(getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform_internal::RgbPicture rgb;
  if (platform_internal::ReadBmp(data, size, rgb) == nullptr &&
      (rgb.width < 1 || rgb.width > 4096 || rgb.height < 1 || rgb.height > 4096 ||
       rgb.rgb.size() != static_cast<size_t>(rgb.width) * rgb.height)) {
    std::abort();
  }
  platform_internal::SoundData samples;
  if (platform_internal::ReadWav(data, size, samples) == nullptr &&
      (samples.channels < 1 || samples.channels > 2 || samples.rate <= 0 ||
       samples.samples.size() != static_cast<size_t>(samples.frames) * samples.channels)) {
    std::abort();
  }

  static const std::string path = FuzzFile();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const int picture = LoadGraphicFile(path.c_str(), 0);
  if (picture > 0) {
    if (GraphicWidth(picture) <= 0 || GraphicHeight(picture) <= 0) std::abort();
    if (GraphicWidth(picture) > 4096 || GraphicHeight(picture) > 4096) std::abort();
    DrawGraphic(0, 0, picture, 1);
    if (ReleaseGraphic(picture, 0) != 0) std::abort();
  } else if (picture != -1) {
    std::abort();
  }
  const int sound = LoadSoundFile(path.c_str(), 3, -1);
  if (sound > 0) {
    if (ReleaseSound(sound, 0) != 0) std::abort();
  } else if (sound != -1) {
    std::abort();
  }
  return 0;
}
