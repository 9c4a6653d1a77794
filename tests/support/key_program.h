// The keys a blind keyboard player holds, as the keys files of tests/modes write them
// and the real-window walks play them: per screen (a race course), steps of held keys
// KEYS@FRAMES (r l u d for the arrows, z x for A and B, - for none), (STEPS)*N groups;
// the steps before | run once, the rest over and over.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace key_program {

constexpr int kKeyCount = 6;
constexpr int kScanCodes[kKeyCount] = {0x4D, 0x4B, 0x48, 0x50, 0x2C, 0x2D};
constexpr const char* kKeyLetters = "rludzx";
constexpr int kKeyA = 1 << 4;

struct Step {
  int mask;
  int frames;
};

struct KeyProgram {
  std::vector<Step> once, loop;

  // The keys held on this frame counted from the program's start (none before it).
  int MaskAt(long frame) const {
    if (frame < 0) return 0;
    for (const Step& s : once) {
      if (frame < s.frames) return s.mask;
      frame -= s.frames;
    }
    long period = 0;
    for (const Step& s : loop) period += s.frames;
    if (period == 0) return 0;
    frame %= period;
    for (const Step& s : loop) {
      if (frame < s.frames) return s.mask;
      frame -= s.frames;
    }
    return 0;
  }
  long LoopFrames() const {
    long period = 0;
    for (const Step& s : loop) period += s.frames;
    return period;
  }
};

// Groups are one level deep, as the walks read them.
inline std::vector<Step> ParseSteps(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string word;
  std::vector<Step> group;
  bool inGroup = false;
  while (in >> word) {
    if (word.front() == '(') {
      group.clear();
      inGroup = true;
      word.erase(0, 1);
    }
    const size_t close = word.find(')');
    int times = 0;
    if (close != std::string::npos) {
      times = word.size() > close + 2 && word[close + 1] == '*' ? std::atoi(word.c_str() + close + 2) : 1;
      word.erase(close);
    }
    const size_t at = word.find('@');
    if (at == std::string::npos) {
      ADD_FAILURE() << "no @ in the step \"" << word << "\"";
      return {};
    }
    Step step{0, std::atoi(word.c_str() + at + 1)};
    for (char c : word.substr(0, at)) {
      const char* letter = c == '-' ? nullptr : std::strchr(kKeyLetters, c);
      if (letter != nullptr) step.mask |= 1 << (letter - kKeyLetters);
    }
    (inGroup ? group : steps).push_back(step);
    if (close != std::string::npos) {
      for (int t = 0; t < times; ++t) steps.insert(steps.end(), group.begin(), group.end());
      inGroup = false;
    }
  }
  return steps;
}

inline KeyProgram ParseProgram(const std::string& text) {
  KeyProgram program;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) {
    program.loop = ParseSteps(text);
  } else {
    program.once = ParseSteps(text.substr(0, bar));
    program.loop = ParseSteps(text.substr(bar + 1));
  }
  return program;
}

// Lines "SCREEN STEPS"; # starts a comment line.
inline std::map<int, KeyProgram> LoadKeyPrograms(const char* path) {
  std::map<int, KeyProgram> programs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int screen = 0;
    words >> screen;
    std::string rest;
    std::getline(words, rest);
    programs[screen] = ParseProgram(rest);
  }
  return programs;
}

inline void HoldKeys(int mask) {
  for (int k = 0; k < kKeyCount; ++k) headless::SetKeyDown(kScanCodes[k], ((mask >> k) & 1) != 0);
}

// The real window's keys come a few frames early or late: every ten frames the
// program's clock moves by up to three frames either way.
class JitteredKeys {
 public:
  JitteredKeys(const KeyProgram& program, uint32_t seed) : program_(program), random_(seed) {}
  int MaskAt(long frame) {
    if (--untilShift_ <= 0) {
      shift_ = static_cast<int>(random_() % 7) - 3;
      untilShift_ = 10;
    }
    return program_.MaskAt(frame + shift_);
  }

 private:
  const KeyProgram& program_;
  std::mt19937 random_;
  int shift_ = 0;
  int untilShift_ = 0;
};

}  // namespace key_program
