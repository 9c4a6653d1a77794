// Sound operations over the shared mixer: loading and the handle table. Every
// change to the mixer happens under the backend's audio lock.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/decoded_file_cache.h"
#include "platform/internal.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/wav_reader.h"

namespace platform_internal {
namespace {

Mixer g_mixer;
// Handles start at 1 and the counter is not wound back, even by ReleaseAllSounds, so an old handle
// does not come to mean a newer sound. -1 stays free for failure.
int g_nextSound = 1;

// Holds the backend's audio lock for the rest of the enclosing scope. In a return statement the
// mixer call finishes before the destructor runs, so its result is also worked out under the lock.
// Without the hooks it does nothing.
struct AudioLock {
  AudioLock() {
    if (GetHooks().lockAudio != nullptr) GetHooks().lockAudio();
  }
  ~AudioLock() {
    if (GetHooks().unlockAudio != nullptr) GetHooks().unlockAudio();
  }
  // A copy would unlock a second time for a single lock.
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

// Callers run this outside their AudioLock, so the hook is not called with the lock taken by this
// code.
void Log(const char* op, int handle, int arg, const char* path = "") {
  if (GetHooks().soundCall != nullptr) GetHooks().soundCall(op, handle, arg, path);
}

}  // namespace

std::shared_ptr<SoundData> DecodeSoundFile(const char* path) {
  auto data = std::make_shared<SoundData>();
  const bool ok = LoadAssetFile(path, kLargestSoundFile, [&](const uint8_t* bytes, size_t size) {
    return ReadWav(bytes, size, *data);
  });
  // A file that fails part way leaves nothing behind: the half-filled data goes with its pointer.
  return ok ? data : nullptr;
}

// Hands out the mixer without locking, so the caller has to hold the audio lock while using it.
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
  // Through the cache of decoded files: a sound loaded again is not decoded again.
  auto data = DecodedSounds().Load(path, [path](size_t& bytes) -> std::shared_ptr<const SoundData> {
    auto decoded = DecodeSoundFile(path);
    // Tells the cache the size of the decoded samples: 1000 of them count as 2000 bytes. It is
    // left untouched when decoding fails.
    if (decoded != nullptr) bytes = decoded->samples.size() * sizeof(int16_t);
    return decoded;
  });
  // A failed load uses up no handle number, but is still logged, with -1.
  int handle = -1;
  if (data != nullptr) {
    handle = g_nextSound++;
    // The scope ends the lock before Log is called below.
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

// The position comes first and the handle second, the reverse of the order Log takes them in.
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
