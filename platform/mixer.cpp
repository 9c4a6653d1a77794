#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform_internal {

int Mixer::GainFor(int volume) {
  volume = std::clamp(volume, 0, 255);
  return static_cast<int>(std::lround(std::sqrt(volume / 255.0) * kUnityGain));
}

void Mixer::SetOutputRate(int rate) {
  outputRate_ = rate > 0 ? rate : kDefaultRate;
  for (Voice& v : voices_) v.remainder = 0;
}

void Mixer::Show(Voice& v) {
  v.shownPlaying = v.playing || v.pendingStart;
  v.shownPosition = v.index;
}

bool Mixer::ByHandle(const Voice& v, int handle) { return v.handle < handle; }

const Mixer::Voice* Mixer::Find(int handle) const {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), handle, ByHandle);
  return it != voices_.end() && it->handle == handle ? &*it : nullptr;
}

Mixer::Voice* Mixer::Find(int handle) { return const_cast<Voice*>(std::as_const(*this).Find(handle)); }

void Mixer::Add(int handle, std::shared_ptr<const SoundData> data) {
  Voice v;
  v.handle = handle;
  v.data = std::move(data);
  auto it = std::lower_bound(voices_.begin(), voices_.end(), handle, ByHandle);
  if (it != voices_.end() && it->handle == handle) *it = std::move(v);
  else voices_.insert(it, std::move(v));
}

bool Mixer::Remove(int handle) {
  Voice* v = Find(handle);
  if (!v) return false;
  voices_.erase(voices_.begin() + (v - voices_.data()));
  return true;
}

void Mixer::Clear() { voices_.clear(); }

bool Mixer::Has(int handle) const { return Find(handle) != nullptr; }

bool Mixer::Start(int handle, bool fromTop) {
  Voice* found = Find(handle);
  if (!found) return false;
  Voice& v = *found;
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
  Voice* v = Find(handle);
  if (!v) return false;
  v->playing = false;
  v->pendingStart = false;
  // A pause rests on a whole source frame, as a seek does: two layers resumed from
  // equal positions then advance identically.
  v->remainder = 0;
  Show(*v);
  return true;
}

bool Mixer::IsPlaying(int handle) const {
  const Voice* v = Find(handle);
  return v && v->shownPlaying;
}

int64_t Mixer::Position(int handle) const {
  const Voice* v = Find(handle);
  return v ? v->shownPosition : -1;
}

bool Mixer::SetPosition(int handle, int64_t frame) {
  Voice* v = Find(handle);
  if (!v || frame < 0) return false;
  v->index = frame;
  v->remainder = 0;
  Show(*v);
  return true;
}

bool Mixer::SetVolume(int handle, int volume) {
  Voice* v = Find(handle);
  if (!v) return false;
  v->gain = GainFor(volume);
  return true;
}

void Mixer::Commit() {
  for (Voice& v : voices_) {
    if (v.pendingStart) {
      v.pendingStart = false;
      v.playing = true;
    }
    Show(v);
  }
}

// The position moves on by rate / outputRate source frames per output frame. Both that
// step and the in-between weight (remainder << 16) / outputRate are carried along as
// whole parts and remainders, so no sample pays for a division.
void Mixer::MixVoice(Voice& v, int frames) {
  const SoundData& d = *v.data;
  const int16_t* s = d.samples.data();
  const int ch = d.channels;
  const int64_t gain = v.gain;
  const int64_t out = outputRate_;
  const int64_t wholeStep = d.rate / out, partStep = d.rate % out;
  // remainder << 16 == frac * out + fracRest, 0 <= fracRest < out.
  const int64_t fracStep = (partStep << 16) / out, fracRestStep = (partStep << 16) % out;
  int64_t frac = (v.remainder << 16) / out, fracRest = (v.remainder << 16) % out;
  for (int i = 0; i < frames; ++i) {
    if (v.index >= d.frames) {
      v.playing = false;
      v.index = v.remainder = 0;
      return;
    }
    // Linear in-between for other rates; exact samples at the output rate.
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
    v.index += wholeStep;
    v.remainder += partStep;
    frac += fracStep;
    fracRest += fracRestStep;
    if (fracRest >= out) {
      fracRest -= out;
      ++frac;
    }
    if (v.remainder >= out) {
      v.remainder -= out;
      ++v.index;
      frac -= int64_t{1} << 16;
    }
    if (v.index >= d.frames) {
      // Played to its end: stopped, back at the start.
      v.playing = false;
      v.index = v.remainder = 0;
      return;
    }
  }
}

void Mixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  const size_t samples = static_cast<size_t>(frames) * 2;
  bool any = false;
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    if (!any) accumulator_.assign(samples, 0);
    any = true;
    MixVoice(v, frames);
  }
  if (!any) {
    std::fill(out, out + samples, int16_t{0});  // silence: most fast-forwarded frames
    return;
  }
  for (size_t i = 0; i < accumulator_.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[i], INT16_MIN, INT16_MAX));
  }
}

}  // namespace platform_internal
