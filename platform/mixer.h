// The one software mixer of both backends. The game thread changes voices (holding the
// audio lock on the real backend); the audio side calls Mix for each block of output.
//
// Start requests wait until Commit, which the backend calls when it polls (and before
// a present): sounds started in the same game frame thus begin on the same output
// sample. What the game reads back (playing, position) is as of the last Commit or of
// its own change, so two reads in one frame never straddle a mixed block.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform_internal {

struct SoundData {
  std::vector<int16_t> samples;  // interleaved, channels per frame
  int channels = 1;              // 1 or 2
  int rate = 44100;
  int64_t frames = 0;
};

class Mixer {
 public:
  static constexpr int kDefaultRate = 44100;
  static constexpr int kUnityGain = 1 << 16;

  // Fixed-point gain sqrt(volume / 255) in 1/65536; volume is clamped to 0..255.
  static int GainFor(int volume);

  void SetOutputRate(int rate);
  int OutputRate() const { return outputRate_; }

  void Add(int handle, std::shared_ptr<const SoundData> data);
  bool Remove(int handle);
  void Clear();
  bool Has(int handle) const;
  int Count() const { return static_cast<int>(voices_.size()); }

  bool Start(int handle, bool fromTop);
  bool Stop(int handle);
  bool IsPlaying(int handle) const;
  int64_t Position(int handle) const;  // -1 for an unknown handle
  bool SetPosition(int handle, int64_t frame);
  bool SetVolume(int handle, int volume);

  void Commit();

  // Adds every playing voice into frames stereo frames of out (overwritten).
  void Mix(int16_t* out, int frames);

 private:
  // The position is kept exact as a source frame plus a remainder in 1/outputRate of a
  // frame, so equal rates stay equal and no rounding drifts over a long track. Every
  // voice starts playing with no remainder (a pause and a seek drop it), so voices set
  // going from equal positions stay equal.
  struct Voice {
    int handle = 0;
    std::shared_ptr<const SoundData> data;
    int64_t index = 0;
    int64_t remainder = 0;
    int gain = kUnityGain;
    bool playing = false;
    bool pendingStart = false;
    bool shownPlaying = false;
    int64_t shownPosition = 0;
  };
  static void Show(Voice& v);
  static bool ByHandle(const Voice& v, int handle);
  Voice* Find(int handle);
  const Voice* Find(int handle) const;
  void MixVoice(Voice& v, int frames);

  int outputRate_ = kDefaultRate;
  // Sorted by handle. Every frame walks all of them (mix and commit), so they lie in
  // one block rather than in tree nodes.
  std::vector<Voice> voices_;
  std::vector<int32_t> accumulator_;
};

}  // namespace platform_internal
