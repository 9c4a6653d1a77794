// Recorded matches: seeded all-CPU matches played through the real match loop, their
// state hashed every 60 frames and compared with the golden files beside this one.
// They hold play still while code moves. With MORVANE_REFRESH_RECORDS=1 the test
// writes the golden files anew instead (see "Recorded matches" in README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/event_abstract.h"
#include "core/font.h"
#include "core/roster.h"
#include "modes/cc/event_cc.h"
#include "modes/dg/event_dg.h"
#include "modes/kk/event_kk.h"
#include "modes/tw/event_tw.h"
#include "shell/match_runner.h"
#include "core/records.h"
#include "support/headless_fixture.h"
#include "support/match_state_hash.h"

#ifndef MORVANE_RECORDS_DIR
#error "MORVANE_RECORDS_DIR must name tests/recorded in the source tree"
#endif

namespace {

constexpr int kHashEvery = 60;
// A match still going at this frame is left by Escape (the cap ends the record, not
// the match rules).
constexpr long kFrameCap = 60L * 60 * 8;
constexpr long kFastForwardFrame = 30;
constexpr int kSelectBit = 0x1000;

enum class RecordMode { kFighting, kDanmaku, kRace, kCeilingBreak };

struct MatchRecord {
  const char* name;
  RecordMode mode;
  uint64_t seed;
  int16_t difficulty;   // 0..3
  int16_t tagPairing;   // 0..13, 13 = everyone on his own side
  int16_t rosterStart;  // player p, slot s plays roster (rosterStart + p + 4 s) mod 59
  int16_t slot;         // the lineup slot every player plays (0, 1 captains)
  int16_t itemLevel;    // carried items of this level; -1 none
  int16_t spellCardRule;
  int16_t cpuDialogue;
  int16_t fallOutRule;  // 0 on, 1 off
  int16_t timeLimit;    // minutes, 0 none
  bool fastForward;     // player 1 presses select at frame 30: nothing more is drawn
  int16_t gauge;        // starting vitality
  // Race records: the four players are humans on scripted pads who set off on this
  // frame (before frame 60 of course 1 is a false start); -1: CPU players (the first
  // `humans` of them on scripted pads instead).
  int16_t setOff = -1;
  int16_t humans = 0;   // players 1.. this many play scripted pads (ScriptedPad), the rest CPU
};

// The _drawn / _ff pairs differ only in drawing, on purpose: drawing draws random
// numbers (the shaking stage, some poses' sparks), and in these two pairs it does, so
// the drawn match and the fast-forwarded one part ways.
const MatchRecord kRecords[] = {
    // name                   mode                   seed  d tag ros sl item sc dl fo lim ff     hp
    {"d1_solo_drawn",         RecordMode::kFighting, 1001, 1, 13,  4, 1,   0, 1, 1, 0, 1, false, 150, -1},
    {"d1_solo_ff",            RecordMode::kFighting, 1001, 1, 13,  4, 1,   0, 1, 1, 0, 1, true,  150, -1},
    {"d3_solo_items_drawn",   RecordMode::kFighting, 1011, 3, 13, 44, 5,   1, 1, 1, 0, 1, false, 150, -1},
    {"d3_solo_items_ff",      RecordMode::kFighting, 1011, 3, 13, 44, 5,   1, 1, 1, 0, 1, true,  150, -1},
    {"d0_pairs_drawn",        RecordMode::kFighting,  202, 0,  1,  5, 1,   0, 1, 1, 1, 1, false, 120, -1},
    {"d2_pairs_items",        RecordMode::kFighting,  303, 2,  0, 10, 2,   1, 2, 1, 0, 0, true,  150, -1},
    {"d3_three_on_one",       RecordMode::kFighting,  404, 3,  3, 15, 3,   2, 0, 1, 1, 0, true,  200, -1},
    {"d2_solo_falls_off",     RecordMode::kFighting,  505, 2, 13, 20, 4,  -1, 1, 1, 1, 0, true,  100, -1},
    {"d3_pair_and_two",       RecordMode::kFighting,  606, 3,  7, 25, 5,   1, 1, 1, 0, 0, true,  180, -1},
    {"d1_three_sides",        RecordMode::kFighting,  707, 1, 11, 30, 1,   2, 2, 1, 1, 3, true,  150, -1},
    {"d0_quiet_pairs",        RecordMode::kFighting,  808, 0,  2, 35, 0,   0, 0, 0, 0, 0, true,  150, -1},
    {"d2_random_skills",      RecordMode::kFighting,  111, 2, 13, 32, 0,   1, 1, 1, 1, 0, true,  150, -1},
    // Roster 1 (ability 53) rises from the floor by the teleport more than once.
    {"d1_teleport_rise",      RecordMode::kFighting, 2001, 1,  1, 56, 1,   0, 1, 1, 1, 0, true,  150, -1},
    // Scripted humans fly and fire among computer players; then all-CPU battles.
    {"d1_two_humans",         RecordMode::kDanmaku,  3001, 1, 13,  6, 1,   0, 1, 1, 0, 1, false, 150, -1, 2},
    {"d2_pairs_humans_items", RecordMode::kDanmaku,  3002, 2,  1, 17, 2,   1, 1, 1, 0, 1, false, 200, -1, 2},
    {"d3_one_human",          RecordMode::kDanmaku,  3003, 3, 13, 40, 0,   2, 2, 1, 0, 2, false, 120, -1, 1},
    {"d0_cpu_solo",           RecordMode::kDanmaku,  3010, 0, 13, 12, 3,   0, 1, 1, 0, 2, true,  150, -1},
    {"d2_cpu_pairs_items",    RecordMode::kDanmaku,  3011, 2,  1, 28, 4,   1, 1, 1, 1, 2, true,  150, -1},
    {"d3_cpu_drawn",          RecordMode::kDanmaku,  3012, 3, 13, 50, 2,   2, 2, 1, 0, 1, false, 120, -1},
    // Racers running and jumping through the courses until the time limit; the second
    // sets off too soon, false starts until everyone is disqualified.
    {"d1_racers",             RecordMode::kRace,     3001, 1, 13,  4, 1,  -1, 1, 1, 0, 2, false, 150, 70},
    {"d2_racers_items",       RecordMode::kRace,     3003, 2, 13, 21, 2,   1, 1, 1, 0, 1, false, 150, 90},
    {"d0_false_starts",       RecordMode::kRace,     3002, 0, 13,  9, 0,  -1, 1, 1, 0, 1, false, 150, 20},
    // Four computer racers through all sixteen courses, carrying items.
    {"d3_cpu_racers",         RecordMode::kRace,     3004, 3, 13, 33, 1,   1, 1, 1, 0, 4, true,  150, -1},
    // Computer players climbing, fighting on the columns and striking the ceiling down;
    // then a scripted climber among them.
    {"d1_cpu_pairs",          RecordMode::kCeilingBreak, 4001, 1, 0,  8, 1, -1, 1, 1, 0, 3, true,  150, -1},
    {"d3_cpu_solo_items",     RecordMode::kCeilingBreak, 4003, 3, 13, 22, 2,  1, 1, 1, 0, 3, true,  150, -1},
    {"d2_one_climber",        RecordMode::kCeilingBreak, 4002, 2, 1, 14, 0,  0, 1, 1, 0, 2, false, 150, -1, 1},
};

// Pad bits of the default key map.
constexpr int kPadDown = 0x1, kPadLeft = 0x2, kPadRight = 0x4, kPadUp = 0x8, kPadA = 0x10,
              kPadB = 0x20;

// A scripted human's pad on a frame: climbs and fires pattern A, sinks and fires pattern
// B, flies at the others with the flying strike, jumps out of the air, strikes on the
// ground and takes off again; each player a little out of step with the others.
int ScriptedPad(int player, long frame) {
  const long t = (frame + 47 * player) % 240;
  if (t < 24) return kPadUp;
  if (t == 30) return kPadA;
  if (t >= 40 && t < 60) return kPadDown;
  if (t == 66) return kPadB;
  if (t >= 80 && t < 100) return player % 2 == 0 ? kPadRight : kPadLeft;
  if (t == 100) return (player % 2 == 0 ? kPadRight : kPadLeft) | kPadA;
  if (t == 130) return kPadA | kPadB;
  if (t >= 140 && t < 150) return kPadDown;
  if (t == 170) return kPadA;
  if (t == 190) return kPadB;
  if (t == 215) return kPadA | kPadB;
  return 0;
}

// A scripted climber's pad: up and toward the columns from his start, then fresh
// presses of up on the column, and from then on strikes (up at the ceiling, sideways
// now and then, B), a few steps down, and a jump should he be knocked to the floor.
int ClimberPad(int player, long frame) {
  const int toward = player < 2 ? kPadRight : kPadLeft;
  if (frame < 110) return kPadUp | toward;
  if (frame < 400) return frame % 4 == 0 ? kPadUp : 0;
  const long t = (frame + 31 * player) % 300;
  if (t < 110 && t % 6 == 0) return kPadA;
  if (t == 120 || t == 150) return kPadA | toward;
  if (t == 180) return kPadB;
  if (t >= 200 && t < 210) return kPadDown;
  if (t >= 220 && t < 260) return t % 4 == 0 ? kPadUp | toward : toward;
  if (t == 270) return kPadA | kPadB;
  return t % 6 == 0 ? kPadA : 0;
}

// For gtest's messages: the record by its name.
void PrintTo(const MatchRecord& r, std::ostream* out) { *out << r.name; }

// Carried item kinds, handed round the players.
constexpr int16_t kItemKinds[] = {1, 2, 3, 4, 5, 6, 7, 11, 12};

struct ModeRecorder {
  RecordMode mode;
  const char* prefix;  // of the golden file names
  // Puts the record's rules into the mode's own settings, builds the mode's controller
  // and hands it to the play function.
  std::function<void(const MatchRecord&, SceneContext&,
                     const std::function<void(EventAbstract&, int16_t, std::u16string_view)>&)>
      run;
  // A scripted human's pad on a frame.
  int (*humanPad)(int player, long frame) = ScriptedPad;
};

const ModeRecorder kModes[] = {
    {RecordMode::kFighting, "fighting",
     [](const MatchRecord& r, SceneContext& context, const auto& play) {
       context.settings.timeLimitKK = r.timeLimit;
       context.settings.tagPairing = r.tagPairing;
       EventKK match;
       play(match, kModeFighting, kFightingModeLine);
     }},
    {RecordMode::kDanmaku, "danmaku",
     [](const MatchRecord& r, SceneContext& context, const auto& play) {
       context.settings.timeLimitDG = r.timeLimit;
       context.settings.tagPairing = r.tagPairing;
       EventDG match;
       play(match, kModeDanmaku, kDanmakuModeLine);
     }},
    {RecordMode::kRace, "race",
     [](const MatchRecord& r, SceneContext& context, const auto& play) {
       context.settings.timeLimitCC = r.timeLimit;
       // Racers who set off on a frame are humans on scripted pads; else the set-up's kinds.
       if (r.setOff >= 0) {
         for (int16_t& kind : context.settings.playerKind) kind = 1;
       }
       EventCC match;
       play(match, kModeRace, kRaceModeLine);
     }},
    {RecordMode::kCeilingBreak, "ceiling",
     [](const MatchRecord& r, SceneContext& context, const auto& play) {
       context.settings.timeLimitTW = r.timeLimit;
       context.settings.tagPairingTW = r.tagPairing;
       EventTW match;
       play(match, kModeCeilingBreak, kCeilingBreakModeLine);
     },
     ClimberPad},
};

// A scripted racer's pad: right held from his set-off on, a jump (A and B) every so
// often, now and then up (a climb where there is a spot for it) or an A alone.
int RacerPad(int player, long frame, int16_t setOff) {
  constexpr int kA = 0x10, kB = 0x20, kUp = 0x8, kRight = 0x4;
  if (setOff < 0 || frame < setOff) return 0;
  const long t = frame - setOff;
  int bits = kRight;
  if (t % (41 + 6 * player) == 0) bits |= kA | kB;
  if (t % (97 + 10 * player) < 12) bits |= kUp;
  if (t % (131 + 14 * player) == 5) bits |= kA;
  return bits;
}

const ModeRecorder& RecorderOf(RecordMode mode) {
  for (const ModeRecorder& m : kModes) {
    if (m.mode == mode) return m;
  }
  return kModes[0];
}

std::string FileName(const MatchRecord& r) {
  return std::string(RecorderOf(r.mode).prefix) + "_" + r.name + ".txt";
}

std::string Header(const MatchRecord& r) {
  std::ostringstream s;
  s << "# " << RecorderOf(r.mode).prefix << " " << r.name << ": seed " << r.seed << ", difficulty "
    << r.difficulty << ", pairing " << r.tagPairing << ", roster from " << r.rosterStart << " slot "
    << r.slot << ", items " << r.itemLevel << ", spell cards " << r.spellCardRule << ", dialogue "
    << r.cpuDialogue << ", fall-out " << r.fallOutRule << ", limit " << r.timeLimit << ", "
    << (r.fastForward ? "fast-forwarded" : "drawn") << ", vitality " << r.gauge;
  if (r.humans > 0) s << ", scripted humans " << r.humans;
  if (r.setOff >= 0) s << ", humans set off at " << r.setOff;
  return s.str();
}

class RecordedMatchTest : public HeadlessTest, public testing::WithParamInterface<MatchRecord> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const MatchRecord& r = GetParam();
    // Player 1's select, for fast-forward; the racers' and scripted humans' pads.
    headless::SetJoypadCount(r.setOff >= 0 ? 4 : std::max<int>(1, r.humans));
    headless::SetRandomSeed(r.seed);
    RestartPlatform();
    LoadGraphicTiles("images\\font.bmp", kFontGlyphCount, 10, 12, 8, 8, context.settings.fontGlyphs, 0);
    context.lastFrameTime = context.prevFrameTime = NowMicroseconds(0);
    for (int p = 0; p < 4; ++p) {
      context.settings.playerKind[p] = p < r.humans ? 1 : 2;
      context.series.team[p] = static_cast<int16_t>((r.rosterStart / 5 + p) % kTeamCount);
      context.series.chosenSlot[p] = r.slot;
      for (int s = 0; s < 6; ++s) {
        context.series.lineup[p][s] = static_cast<int16_t>((r.rosterStart + p + 4 * s) % kRosterSize);
        context.series.gauge[p][s] = r.gauge;
        if (r.itemLevel >= 0) {
          context.series.itemKind[p][s] = kItemKinds[(r.rosterStart + 2 * p + s) % std::size(kItemKinds)];
          context.series.itemLevel[p][s] = r.itemLevel;
        }
      }
    }
    context.series.matchNumber = 1;
    context.series.matchCount = 1;
    context.settings.difficulty = r.difficulty;
    context.settings.spellCardRule = r.spellCardRule;
    context.settings.cpuDialogue = r.cpuDialogue;
    context.settings.fallOutRule = r.fallOutRule;
  }

  // The record's lines: a header, then "frame hash" for the state after 0, 60, 120 ...
  // frames of the loop, and last the frames run with the hash of the match as it ended
  // and of what it left in the series.
  std::vector<std::string> Play() {
    const MatchRecord& r = GetParam();
    std::vector<std::string> lines{Header(r)};
    RecorderOf(r.mode).run(r, context, [&](EventAbstract& match, int16_t mode, std::u16string_view modeLine) {
      long first = 0, ran = 0;
      headless::OnFrame([&](long frame) {
        if (first == 0) first = frame;
        ran = frame - first;  // frames completed before this one
        if (ran % kHashEvery == 0) lines.push_back(std::to_string(ran) + " " + HashText(MatchStateHash(match)));
        const long next = ran + 1;
        headless::SetPadBits(1, (r.fastForward && next == kFastForwardFrame ? kSelectBit : 0) |
                                    RacerPad(0, next, r.setOff));
        if (r.setOff >= 0) {
          for (int p = 1; p < 4; ++p) headless::SetPadBits(p + 1, RacerPad(p, next, r.setOff));
        }
        for (int p = 0; p < r.humans; ++p) headless::SetPadBits(p + 1, RecorderOf(r.mode).humanPad(p, ran));
        headless::SetKeyDown(kScanEscape, ran + 1 > kFrameCap);
      });
      const int16_t result = RunMatch(context, match, mode, modeLine);
      headless::OnFrame({});
      headless::SetKeyDown(kScanEscape, false);
      StateHash end;
      HashMatchState(end, match);
      HashSeries(end, context.series);
      end.Add(result);
      lines.push_back(std::to_string(ran + 1) + " " + HashText(end.value()));
    });
    return lines;
  }

  SceneContext context;
};

std::vector<std::string> ReadLines(const std::string& path, bool& found) {
  std::ifstream in(path);
  found = static_cast<bool>(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

bool Refreshing() {
  const char* v = std::getenv("MORVANE_REFRESH_RECORDS");
  return v != nullptr && std::string(v) == "1";
}

// Where two records part: the first line that differs, told by its frame.
std::string FirstDivergence(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing: the match ended sooner)";
    const std::string g = i < got.size() ? got[i] : "(nothing: the match ended sooner)";
    if (w == g) continue;
    if (i == 0) return "has other settings now:\n  golden: " + w + "\n  now:    " + g;
    const std::string& line = i < want.size() ? want[i] : got[i];
    return "first diverged at frame " + line.substr(0, line.find(' ')) + ":\n  golden: " + w +
           "\n  now:    " + g;
  }
  return {};
}

TEST_P(RecordedMatchTest, PlaysAsRecorded) {
  const std::string name = FileName(GetParam());
  const std::string golden = std::string(MORVANE_RECORDS_DIR) + "/" + name;
  const std::vector<std::string> got = Play();
  ASSERT_GE(got.size(), 3u) << "a record holds its header, frame 0 and its end";

  if (Refreshing()) {
    WriteLines(golden, got);
    std::printf("wrote %s (%zu lines)\n", golden.c_str(), got.size());
    return;
  }
  bool found = false;
  const std::vector<std::string> want = ReadLines(golden, found);
  if (const char* out = std::getenv("MORVANE_TEST_OUT"); out != nullptr && *out != '\0') {
    std::filesystem::create_directories(std::string(out) + "/recorded");
    WriteLines(std::string(out) + "/recorded/" + name, got);  // to diff against the golden one
  }
  ASSERT_TRUE(found) << "no golden file " << golden
                     << "; a new record is written with MORVANE_REFRESH_RECORDS=1";
  const std::string where = FirstDivergence(want, got);
  EXPECT_TRUE(where.empty()) << "record " << name << " " << where
                             << "\nIf the change is meant to alter play, refresh the records "
                                "(MORVANE_REFRESH_RECORDS=1) in a commit of their own.";
}

INSTANTIATE_TEST_SUITE_P(Records, RecordedMatchTest, testing::ValuesIn(kRecords),
                         [](const testing::TestParamInfo<MatchRecord>& info) {
                           return std::string(RecorderOf(info.param.mode).prefix) + "_" + info.param.name;
                         });

}  // namespace
