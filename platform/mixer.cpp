#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform_internal {

int Mixer::GainFor(int volume) {
  volume = std::clamp(volume, 0, 255);
  return static_cast<int>(std::lround(std::sqrt(volume / 255.0) * kUnityGain));
}

void Mixer::SetOutputRate(int rate) {
  outputRate_ = rate > 0 ? rate : kDefaultRate;
  for (auto& [handle, v] : voices_) v.remainder = 0;
}

void Mixer::Show(Voice& v) {
  v.shownPlaying = v.playing || v.pendingStart;
  v.shownPosition = v.index;
}

void Mixer::Add(int handle, std::shared_ptr<const SoundData> data) {
  Voice v;
  v.data = std::move(data);
  voices_[handle] = std::move(v);
}

bool Mixer::Remove(int handle) { return voices_.erase(handle) > 0; }

void Mixer::Clear() { voices_.clear(); }

bool Mixer::Has(int handle) const { return voices_.count(handle) > 0; }

bool Mixer::Start(int handle, bool fromTop) {
  auto it = voices_.find(handle);
  if (it == voices_.end()) return false;
  Voice& v = it->second;
  if (fromTop) {
    // A restart waits for the next commit like a fresh start, so it lines up with
    // whatever else starts this frame.
    v.playing = false;
    v.index = 0;
    v.remainder = 0;
    v.pendingStart = true;
  } else if (v.playing) {
    return true;  // already playing: nothing changes, reads stay as of the last commit
  } else {
    v.pendingStart = true;
  }
  Show(v);
  return true;
}

bool Mixer::Stop(int handle) {
  auto it = voices_.find(handle);
  if (it == voices_.end()) return false;
  it->second.playing = false;
  it->second.pendingStart = false;
  // A pause rests on a whole source frame, as a seek does: two layers resumed from
  // equal positions then advance identically.
  it->second.remainder = 0;
  Show(it->second);
  return true;
}

bool Mixer::IsPlaying(int handle) const {
  auto it = voices_.find(handle);
  return it != voices_.end() && it->second.shownPlaying;
}

int64_t Mixer::Position(int handle) const {
  auto it = voices_.find(handle);
  return it == voices_.end() ? -1 : it->second.shownPosition;
}

bool Mixer::SetPosition(int handle, int64_t frame) {
  auto it = voices_.find(handle);
  if (it == voices_.end() || frame < 0) return false;
  it->second.index = frame;
  it->second.remainder = 0;
  Show(it->second);
  return true;
}

bool Mixer::SetVolume(int handle, int volume) {
  auto it = voices_.find(handle);
  if (it == voices_.end()) return false;
  it->second.gain = GainFor(volume);
  return true;
}

void Mixer::Commit() {
  for (auto& [handle, v] : voices_) {
    if (v.pendingStart) {
      v.pendingStart = false;
      v.playing = true;
    }
    Show(v);
  }
}

void Mixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  accumulator_.assign(static_cast<size_t>(frames) * 2, 0);
  for (auto& [handle, v] : voices_) {
    if (!v.playing) continue;
    const SoundData& d = *v.data;
    const int16_t* s = d.samples.data();
    const int ch = d.channels;
    const int64_t gain = v.gain;
    const int64_t rate = d.rate;
    for (int i = 0; i < frames; ++i) {
      if (v.index >= d.frames) {
        v.playing = false;
        v.index = v.remainder = 0;
        break;
      }
      // Linear in-between for other rates; exact samples at the output rate.
      const int64_t frac = (v.remainder << 16) / outputRate_;
      const int64_t at = v.index * ch;
      const int64_t next = v.index + 1 < d.frames ? at + ch : at;
      int64_t left = s[at];
      left += ((s[next] - left) * frac) >> 16;
      int64_t right = left;
      if (ch == 2) {
        right = s[at + 1];
        right += ((s[next + 1] - right) * frac) >> 16;
      }
      accumulator_[2 * i] += static_cast<int32_t>((left * gain) >> 16);
      accumulator_[2 * i + 1] += static_cast<int32_t>((right * gain) >> 16);
      v.remainder += rate;
      v.index += v.remainder / outputRate_;
      v.remainder %= outputRate_;
      if (v.index >= d.frames) {
        // Played to its end: stopped, back at the start.
        v.playing = false;
        v.index = v.remainder = 0;
        break;
      }
    }
  }
  for (size_t i = 0; i < accumulator_.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[i], INT16_MIN, INT16_MAX));
  }
}

}  // namespace platform_internal
