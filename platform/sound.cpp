// Sound operations over the shared mixer: WAV loading and the handle table. Every
// change to the mixer happens under the backend's audio lock.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/mixer.h"
#include "platform/platform.h"

namespace platform_internal {
namespace {

Mixer g_mixer;
int g_nextSound = 1;

struct AudioLock {
  AudioLock() {
    if (GetHooks().lockAudio != nullptr) GetHooks().lockAudio();
  }
  ~AudioLock() {
    if (GetHooks().unlockAudio != nullptr) GetHooks().unlockAudio();
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

void Log(const char* op, int handle, int arg, const char* path = "") {
  if (GetHooks().soundCall != nullptr) GetHooks().soundCall(op, handle, arg, path);
}

}  // namespace

std::shared_ptr<SoundData> DecodeSoundFile(const char* path) {
  if (path == nullptr) return nullptr;
  std::vector<uint8_t> file;
  if (!ReadCheckedAsset(path, kLargestSoundFile, WavChunkFault, file)) return nullptr;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) == nullptr) {
    ReportLoadFailure(path, SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t>().swap(file);  // SDL holds its own copy of the samples
  auto data = std::make_shared<SoundData>();
  data->rate = spec.freq;
  data->channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(data->channels), spec.freq);
  bool ok = built >= 0 && spec.freq > 0;
  if (ok) {
    std::unique_ptr<Uint8[]> work(new Uint8[static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1)]);
    std::copy_n(buffer, length, work.get());  // an empty data chunk gives no buffer at all
    cvt.buf = work.get();
    cvt.len = static_cast<int>(length);
    if (built == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const size_t bytes = built == 0 ? length : static_cast<size_t>(cvt.len_cvt);
      const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(data->channels);
      data->frames = static_cast<int64_t>(bytes / frameBytes);
      data->samples.resize(static_cast<size_t>(data->frames) * data->channels);
      std::copy_n(work.get(), data->samples.size() * sizeof(int16_t),
                  reinterpret_cast<Uint8*>(data->samples.data()));
    } else {
      ok = false;
    }
  }
  SDL_FreeWAV(buffer);
  if (!ok) ReportLoadFailure(path, "its sample format cannot be converted");
  return ok ? data : nullptr;
}

Mixer& GetMixer() { return g_mixer; }

void ReleaseAllSounds() {
  AudioLock lock;
  g_mixer.Clear();
}

int CountSounds() {
  AudioLock lock;
  return g_mixer.Count();
}

}  // namespace platform_internal

using namespace platform_internal;

int LoadSoundFile(const char* path, int, int) {
  auto data = DecodeSoundFile(path);
  int handle = -1;
  if (data != nullptr) {
    handle = g_nextSound++;
    AudioLock lock;
    g_mixer.Add(handle, std::move(data));
  }
  Log("load", handle, 0, path != nullptr ? path : "");
  return handle;
}

int StartSound(int handle, int, int fromTop) {
  Log("start", handle, fromTop);
  AudioLock lock;
  return g_mixer.Start(handle, fromTop != 0) ? 0 : -1;
}

int StopSound(int handle) {
  Log("stop", handle, 0);
  AudioLock lock;
  return g_mixer.Stop(handle) ? 0 : -1;
}

int IsSoundPlaying(int handle) {
  AudioLock lock;
  return g_mixer.IsPlaying(handle) ? 1 : 0;
}

int GetSoundPosition(int handle) {
  AudioLock lock;
  const int64_t p = g_mixer.Position(handle);
  return p < 0 ? -1 : static_cast<int>(p);
}

int SetSoundPosition(int position, int handle) {
  Log("position", handle, position);
  AudioLock lock;
  return g_mixer.SetPosition(handle, position) ? 0 : -1;
}

int SetSoundVolume(int volume, int handle) {
  Log("volume", handle, volume);
  AudioLock lock;
  return g_mixer.SetVolume(handle, volume) ? 0 : -1;
}

int ReleaseSound(int handle, int) {
  Log("release", handle, 0);
  AudioLock lock;
  return g_mixer.Remove(handle) ? 0 : -1;
}
