// Synthesized sounds: the effects (tones, noise and envelopes, each about as long as
// the time the game keeps the second music layer muted for it), the end jingle and
// the seven two-layer music tracks. Everything is 22,050 Hz mono 16-bit PCM.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/assets/assets.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

bool WriteWav(const std::string& path, const Samples& s) {
  // Made with its first tag: GCC 12 at -O3 takes an insert into the empty vector for
  // an overflow that cannot happen.
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  const uint32_t data = static_cast<uint32_t>(s.size() * 2);
  PutLe32(out, 36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, 1);  // mono
  PutLe32(out, kRate);
  PutLe32(out, kRate * 2);
  PutLe16(out, 2);
  PutLe16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe32(out, data);
  for (double v : s) {
    long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    PutLe16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
  return static_cast<bool>(f);
}

void Normalize(Samples& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (double& v : s) v *= peak / m;
}

enum Wave { Sine, Square, Triangle, Saw, Pulse };

double Osc(Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Sine: return std::sin(2 * kPi * p);
    case Square: return p < 0.5 ? 0.6 : -0.6;
    case Pulse: return p < 0.25 ? 0.6 : -0.6;
    case Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Saw: return (2 * p - 1) * 0.6;
  }
  return 0;
}

// ---- effects ----------------------------------------------------------------------

// One effect: a tone sweeping from f0 to f1 (Hz), optional steps of an arpeggio,
// noise through a one-pole low-pass, and a decaying envelope.
struct Effect {
  int number;       // se number; -1 for the jingle
  double frames;    // length in frames at 60 per second
  Wave wave;
  double f0, f1;    // tone sweep (0: no tone)
  double noise;     // noise share 0..1
  double cutoff;    // noise low-pass 0..1 (1 = bright)
  double decay;     // envelope shape: higher = faster fall
  int steps;        // arpeggio steps (0 = none)
  double stepRatio; // frequency factor per step
  double vibrato;   // vibrato depth (fraction of the frequency)
};

// The lengths follow the hold times the game gives each effect.
const Effect kEffects[] = {
    {0, 3, Square, 1320, 1480, 0, 0, 2, 0, 1, 0},          // cursor
    {1, 4, Square, 880, 1760, 0, 0, 1.5, 2, 1.5, 0},       // decide
    {3, 4.8, Triangle, 300, 120, 0.6, 0.5, 4, 0, 1, 0},    // light hit
    {4, 9.6, Square, 220, 80, 0.7, 0.4, 3, 0, 1, 0},       // hit
    {5, 14.4, Saw, 160, 40, 0.8, 0.3, 2.5, 0, 1, 0},       // heavy hit
    {6, 9, Triangle, 500, 200, 0.3, 0.7, 3, 0, 1, 0},      // graze
    {7, 16.8, Sine, 180, 60, 0.5, 0.2, 2, 0, 1, 0},        // thud
    {8, 9.6, Square, 400, 150, 0.5, 0.6, 3, 0, 1, 0},      // thrown item hits
    {9, 33, Square, 523, 1046, 0, 0, 1, 4, 1.26, 0},       // match start
    {10, 21, Triangle, 200, 900, 0.2, 0.8, 1.5, 0, 1, 0},  // rising whoosh
    {11, 31, Saw, 700, 180, 0.3, 0.6, 1.5, 0, 1, 0.02},    // falling cry
    {12, 29, Sine, 330, 660, 0, 0, 1.2, 3, 1.19, 0.01},    // skill chime
    {13, 13, Square, 900, 300, 0.2, 0.8, 2, 0, 1, 0},      // zap
    {14, 40, Triangle, 120, 480, 0.4, 0.5, 1, 0, 1, 0.03}, // power up
    {15, 30, Saw, 600, 600, 0.5, 0.9, 2, 0, 1, 0.05},      // buzz
    {16, 6, Pulse, 1500, 1000, 0.2, 0.9, 3, 0, 1, 0},      // tick
    {18, 3.6, Triangle, 700, 500, 0.3, 0.9, 4, 0, 1, 0},   // tap
    {19, 9, Sine, 260, 140, 0.4, 0.3, 3, 0, 1, 0},         // bounce
    {21, 9.6, Square, 330, 250, 0.3, 0.5, 3, 0, 1, 0},     // clack
    {22, 18.6, Sine, 140, 50, 0.6, 0.25, 2, 0, 1, 0},      // heavy landing
    {25, 37.2, Saw, 90, 40, 0.9, 0.35, 1.2, 0, 1, 0},      // explosion
    {26, 50, Square, 392, 392, 0, 0, 0.8, 5, 1.12, 0.01},  // fanfare bit
    {28, 27, Triangle, 800, 200, 0.5, 1.0, 1.5, 0, 1, 0},  // splash
    {35, 39.6, Square, 440, 440, 0, 0, 0.4, 3, 1.0, 0},    // start beeps
    {36, 30, Square, 880, 880, 0, 0, 0.6, 0, 1, 0},        // start go
    {38, 19.8, Sine, 600, 1200, 0.1, 0.8, 1.5, 2, 1.5, 0}, // pick-up
    {39, 19.8, Triangle, 240, 180, 0.8, 0.6, 1.5, 0, 1, 0},// trip
    {40, 19.8, Saw, 200, 400, 0.3, 0.7, 1.5, 0, 1, 0},     // false start
    {41, 61.2, Square, 523, 784, 0, 0, 0.6, 4, 1.19, 0.01},// arrival
    {50, 113, Saw, 80, 600, 0.3, 0.5, 0.5, 0, 1, 0.04},    // long charge
    {51, 52, Sine, 1200, 300, 0.2, 0.9, 1, 0, 1, 0.05},    // spark fall
    {52, 63, Triangle, 150, 150, 0.7, 0.4, 0.7, 0, 1, 0.1},// rumble
    {53, 30, Square, 660, 990, 0, 0, 1, 3, 1.25, 0},       // bonus
    {54, 11, Pulse, 2000, 800, 0.3, 1.0, 2, 0, 1, 0},      // shot
    {55, 65, Sine, 440, 110, 0.2, 0.4, 0.8, 0, 1, 0.08},   // beam
    {56, 74, Saw, 100, 50, 0.8, 0.2, 0.6, 0, 1, 0.05},     // quake
    {57, 29, Triangle, 400, 1600, 0.2, 1.0, 1, 0, 1, 0},   // dash
    {58, 122, Sine, 262, 262, 0.1, 0.5, 0.4, 8, 1.0595, 0.02}, // spell scale
    {59, 18, Square, 1000, 1300, 0, 0, 2, 2, 1.33, 0},     // coin
    {60, 25.8, Square, 660, 660, 0, 0, 1, 2, 0.75, 0},     // pause
    {61, 84, Triangle, 392, 392, 0, 0, 0.5, 6, 1.12, 0},   // last racer
    {101, 6, Pulse, 1800, 2400, 0.1, 1.0, 3, 0, 1, 0},     // item struck
    {102, 4.8, Square, 1200, 900, 0.1, 0.9, 3, 0, 1, 0},   // click
    {103, 94, Saw, 60, 240, 0.6, 0.4, 0.6, 0, 1, 0.06},    // big spell
    {104, 93, Sine, 880, 220, 0.3, 0.7, 0.6, 0, 1, 0.1},   // dive
    {105, 91.2, Triangle, 330, 330, 0.1, 0.8, 0.5, 6, 1.19, 0.02}, // spell card
    {106, 87, Square, 200, 800, 0.2, 0.6, 0.6, 4, 1.0, 0.03},      // siren
    {107, 32, Saw, 300, 90, 0.7, 0.5, 1.2, 0, 1, 0},       // crash
    {108, 22.8, Sine, 500, 250, 0.3, 0.6, 1.5, 0, 1, 0.04},// hurt
    {109, 94.8, Sine, 220, 880, 0.2, 0.5, 0.5, 0, 1, 0.05},// spell A
    {110, 94.8, Triangle, 880, 220, 0.2, 0.6, 0.5, 0, 1, 0.05},    // spell B
    {111, 94.8, Square, 330, 330, 0.3, 0.7, 0.5, 5, 1.26, 0.03},   // spell C
    {112, 26, Pulse, 700, 1400, 0.1, 0.8, 1.5, 2, 2.0, 0}, // catch
    {113, 36, Saw, 500, 100, 0.5, 0.8, 1, 0, 1, 0.02},     // knock-out
};

Samples RenderEffect(const Effect& e, uint32_t seed) {
  const size_t n = static_cast<size_t>(std::ceil(e.frames / 60.0 * kRate));
  Samples s(n, 0.0);
  Lcg rng(seed);
  double phase = 0, low = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / n;
    double f = 0;
    if (e.f0 > 0) {
      f = e.f0 * std::pow(e.f1 / e.f0, t);
      if (e.steps > 0) f *= std::pow(e.stepRatio, std::floor(t * e.steps));
      f *= 1 + e.vibrato * std::sin(2 * kPi * 6 * i / double(kRate));
    }
    phase += f / kRate;
    double tone = e.f0 > 0 ? Osc(e.wave, phase) : 0;
    double white = rng.Unit() * 2 - 1;
    low += (white - low) * std::clamp(e.cutoff, 0.02, 1.0);
    double env = std::exp(-e.decay * 3 * t) * std::min(1.0, i / (0.004 * kRate));
    double tail = std::min(1.0, (n - i) / (0.006 * kRate));  // no click at the end
    s[i] = ((1 - e.noise) * tone + e.noise * low * 1.6) * env * tail;
  }
  Normalize(s, 0.8);
  return s;
}

// ---- music ----------------------------------------------------------------------------

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Track {
  const char* name;
  int bpm;
  int root;            // MIDI note of the key's tonic
  bool minor;
  int progression[8];  // scale degrees 0..6, one chord per bar
  Wave lead, pad;
  int swing;           // 0 straight, 1 shuffled eighths
  uint32_t seed;
};

// Seven tracks: character select, five team themes and the common theme.
const Track kTracks[] = {
    {"01_charsele", 112, 62, false, {0, 5, 3, 4, 0, 5, 1, 4}, Square, Triangle, 0, 11},
    {"11_tarsel", 132, 64, true, {0, 5, 6, 4, 0, 3, 6, 4}, Square, Saw, 0, 23},
    {"12_brinde", 120, 60, false, {0, 3, 4, 0, 5, 3, 1, 4}, Pulse, Triangle, 1, 37},
    {"13_vosker", 144, 57, true, {0, 6, 5, 4, 0, 6, 3, 4}, Saw, Square, 0, 41},
    {"14_lumiqa", 104, 65, false, {0, 2, 3, 4, 5, 3, 1, 4}, Triangle, Sine, 1, 53},
    {"15_sorren", 126, 59, true, {0, 3, 6, 2, 5, 3, 4, 4}, Pulse, Saw, 0, 67},
    {"21_common", 138, 67, false, {0, 4, 5, 3, 0, 4, 3, 4}, Square, Triangle, 0, 79},
};

int ScaleNote(const Track& t, int degree) {
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int d = degree - oct * 7;
  return t.root + 12 * oct + (t.minor ? kMinor[d] : kMajor[d]);
}

// Adds a note with a simple attack/release envelope into the buffer.
void AddNote(Samples& s, size_t start, size_t len, double hz, Wave w, double amp, double release) {
  double phase = 0;
  size_t rel = static_cast<size_t>(release * kRate);
  for (size_t i = 0; i < len + rel && start + i < s.size(); ++i) {
    double env = std::min(1.0, i / (0.005 * kRate));
    if (i >= len) env *= 1.0 - double(i - len) / std::max<size_t>(rel, 1);
    else env *= 1.0 - 0.35 * double(i) / len;
    phase += hz / kRate;
    s[start + i] += Osc(w, phase) * amp * env;
  }
}

void AddDrum(Samples& s, size_t start, int kind, Lcg& rng) {
  // 0 kick, 1 snare, 2 hat
  size_t len = kind == 2 ? kRate / 30 : kRate / 7;
  double phase = 0, low = 0;
  for (size_t i = 0; i < len && start + i < s.size(); ++i) {
    double t = double(i) / len;
    double v = 0;
    double white = rng.Unit() * 2 - 1;
    if (kind == 0) {
      phase += (110 * std::pow(0.3, t)) / kRate;
      v = std::sin(2 * kPi * phase) * std::exp(-4 * t);
    } else if (kind == 1) {
      low += (white - low) * 0.5;
      phase += 190.0 / kRate;
      v = (0.7 * low + 0.3 * std::sin(2 * kPi * phase)) * std::exp(-6 * t);
    } else {
      v = (white - low) * std::exp(-8 * t) * 0.5;
      low += (white - low) * 0.3;
    }
    s[start + i] += v * 0.5;
  }
}

// Layer A carries the beat, bass and chords; layer B the melody with a counter line.
// Both come from the same progression and tempo and have exactly the same length.
void RenderTrack(const Track& t, Samples& a, Samples& b) {
  const double beat = 60.0 / t.bpm;
  int bars = 8;
  while (bars * 4 * beat < 30.0) bars += 8;  // whole eight-bar phrases, 30 s or more
  const size_t eighth = static_cast<size_t>(beat / 2 * kRate);
  const size_t barLen = eighth * 8;
  const size_t total = barLen * bars;
  a.assign(total, 0.0);
  b.assign(total, 0.0);
  Lcg rng(t.seed), drums(t.seed + 7);
  // A fixed melody rhythm per half of the tune, so phrases repeat like a song.
  std::vector<int> rhythm[2];
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 8; ++i) rhythm[h].push_back(rng.Below(4) == 0 ? 0 : 1 + rng.Below(2));
  int last = 7;
  for (int bar = 0; bar < bars; ++bar) {
    const int deg = t.progression[bar % 8];
    const size_t b0 = barLen * bar;
    const bool ending = bar == bars - 1;
    // chord pad (three notes) on beats 1 and 3
    for (int half = 0; half < 2; ++half)
      for (int k = 0; k < 3; ++k)
        AddNote(a, b0 + half * eighth * 4, eighth * 4 - eighth / 4, NoteHz(ScaleNote(t, deg + 2 * k) - 12 + 12),
                t.pad, 0.06, 0.05);
    // bass: root and fifth in eighths
    for (int e = 0; e < 8; ++e) {
      int note = ScaleNote(t, deg + ((e % 4 == 2) ? 4 : 0)) - 24;
      size_t start = b0 + e * eighth + ((t.swing && e % 2) ? eighth / 3 : 0);
      AddNote(a, start, eighth * 3 / 4, NoteHz(note), Triangle, 0.22, 0.02);
    }
    // drums
    for (int e = 0; e < 8; ++e) {
      size_t start = b0 + e * eighth + ((t.swing && e % 2) ? eighth / 3 : 0);
      if (e == 0 || e == 4 || (e == 5 && bar % 2)) AddDrum(a, start, 0, drums);
      if (e == 2 || e == 6) AddDrum(a, start, 1, drums);
      AddDrum(a, start, 2, drums);
    }
    // melody: chord tones on strong eighths, steps between
    const std::vector<int>& rh = rhythm[(bar / 4) % 2];
    // Phrases repeat every eight bars; the second time round ends differently.
    const int phrase = bar % 8;
    Lcg mel(t.seed * 31u + static_cast<uint32_t>(phrase) + ((bar / 8) % 2 && phrase >= 6 ? 1000u : 0u));
    if (phrase == 0) last = 7;
    for (int e = 0; e < 8; ++e) {
      if (rh[e] == 0 && !(ending && e == 0)) continue;
      int target;
      if (e % 2 == 0 || ending) {
        int tones[3] = {deg, deg + 2, deg + 4};
        target = tones[mel.Below(3)] + 7;
        while (target - last > 4) target -= 7;
        while (last - target > 4) target += 7;
      } else {
        target = last + (mel.Below(2) ? 1 : -1);
      }
      target = std::clamp(target, 3, 14);
      last = target;
      size_t len = (rh[e] == 2 && e < 7) ? eighth * 2 - eighth / 5 : eighth - eighth / 5;
      if (ending) len = eighth * 6;
      size_t start = b0 + e * eighth + ((t.swing && e % 2) ? eighth / 3 : 0);
      AddNote(b, start, len, NoteHz(ScaleNote(t, target)), t.lead, 0.16, 0.04);
      if (ending) break;
    }
    // counter line: long chord tones an octave below the melody
    AddNote(b, b0, eighth * 7, NoteHz(ScaleNote(t, deg + 2)), Sine, 0.07, 0.1);
  }
  // the beat layer is peaky (kick drums): a soft limit brings its body up to the melody's
  Normalize(a, 1.0);
  for (double& v : a) v = std::tanh(2.2 * v) / std::tanh(2.2);
  Normalize(a, 0.5);  // both layers together stay inside full scale
  Normalize(b, 0.5);
}

Samples RenderJingle() {
  // A short fanfare: rising arpeggio and a held chord.
  Samples s(static_cast<size_t>(2.6 * kRate), 0.0);
  const int notes[] = {60, 64, 67, 72, 67, 72};
  const double at[] = {0.0, 0.15, 0.3, 0.45, 0.75, 0.9};
  for (int i = 0; i < 6; ++i)
    AddNote(s, static_cast<size_t>(at[i] * kRate), static_cast<size_t>((i == 5 ? 1.3 : 0.14) * kRate),
            NoteHz(notes[i] + 12), Square, 0.2, 0.2);
  for (int n : {48, 55, 64})
    AddNote(s, static_cast<size_t>(0.9 * kRate), static_cast<size_t>(1.3 * kRate), NoteHz(n), Triangle, 0.15,
            0.3);
  Normalize(s, 0.7);
  return s;
}

}  // namespace

bool MakeSounds(const std::string& dir) {
  bool ok = true;
  for (const Effect& e : kEffects) {
    char name[32];
    std::snprintf(name, sizeof name, "/se%03d.wav", e.number);
    ok = WriteWav(dir + name, RenderEffect(e, 1000u + static_cast<uint32_t>(e.number))) && ok;
  }
  ok = WriteWav(dir + "/jingle01.wav", RenderJingle()) && ok;
  return ok;
}

bool MakeMusic(const std::string& dir) {
  bool ok = true;
  for (const Track& t : kTracks) {
    Samples a, b;
    RenderTrack(t, a, b);
    ok = WriteWav(dir + "/" + t.name + "_a.wav", a) && ok;
    ok = WriteWav(dir + "/" + t.name + "_b.wav", b) && ok;
  }
  return ok;
}
