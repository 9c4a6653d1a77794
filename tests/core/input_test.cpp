/*
 * Checks the path from pad bits to recognised moves. Sampling turns a pad record and a key map
 * into button values and one direction code per frame, stored newest first in the actor's
 * directionHistory; the press tests and double-tap recognisers then read that stored data. The
 * double-tap tests write histories by hand, while SampleTest drives the headless platform, where
 * bits must be set before FrameBoundary and the record read after it. The last test joins both
 * halves.
 */
#include "core/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_fixture.h"

namespace {

// Fills the history directly, so the recognisers are tested without sampling or button edges.
Actor WithHistory(std::vector<DirectionCode> newestFirst) {
  Actor a;
  a.directionHistory.assign(newestFirst.begin(), newestFirst.end());
  return a;
}

// Codes follow the numeric keypad: 5 is neutral, 6 right, 4 left, 8 up, 2 down, and the odd codes
// around them are diagonals. Read from the newest entry back, a tap is a press, neutral, an
// earlier press made only of codes leaning the same way, and the neutral before it.
TEST(DoubleTap, Recognisers) {
  enum Which { kRight, kLeft, kUp, kDown };
  struct Case {
    Which which;
    std::vector<DirectionCode> history;  // newest first
    bool expected;
  };
  // Left and right need neutral directly behind the newest entry, so they match on the first frame
  // of the second press only. Up and down accept a second press that is still held: {8, 8, 8, 5,
  // 9, 5} passes, while {6, 6, 5, 6, 5} fails.
  const Case cases[] = {
      {kRight, {6, 5, 6, 6, 5}, true},
      {kRight, {6, 6, 5, 6, 5}, false},  // the entry before the newest is not neutral
      {kRight, {6, 5, 9, 5}, true},      // a diagonal toward the right counts
      {kRight, {6, 5, 3, 5}, true},
      {kRight, {6, 5, 8, 6, 5}, false},  // up on the way spoils it
      {kRight, {6, 5, 4, 5}, false},
      {kRight, {6, 5, 6}, false},        // never released before the first press
      {kRight, {5, 6, 5}, false},        // three entries are too few
      {kRight, {9, 5, 5, 5, 6, 6, 6, 5}, true},
      {kRight, {6, 5, 6, 5}, true},
      {kLeft, {4, 5, 4, 5}, true},
      {kLeft, {4, 5, 7, 1, 5}, true},
      {kLeft, {4, 5, 6, 5}, false},
      {kLeft, {4, 5, 2, 5}, false},
      {kUp, {8, 8, 5, 5, 7, 5}, true},
      {kUp, {8, 5, 4, 8, 5}, false},
      {kUp, {8, 8, 8, 5, 9, 5}, true},   // the second press may still be held
      {kUp, {8, 5, 8, 5}, true},
      {kUp, {8, 6, 5, 8, 5}, false},
      {kUp, {5, 8, 5}, false},
      {kDown, {2, 2, 5, 1, 5}, true},
      {kDown, {2, 5, 3, 3, 5}, true},
      {kDown, {2, 5, 8, 5}, false},
      {kDown, {2, 5, 2, 6, 5}, false},
      {kDown, {}, false},
  };
  for (const Case& c : cases) {
    const Actor a = WithHistory(c.history);
    bool got = false;
    switch (c.which) {
      case kRight: got = DetectDoubleTap(a, 1); break;
      case kLeft: got = DetectDoubleTap(a, -1); break;
      case kUp: got = DetectDoubleTapUp(a); break;
      case kDown: got = DetectDoubleTapDown(a); break;
    }
    std::string shown;
    for (DirectionCode d : c.history) shown += std::to_string(d) + " ";
    EXPECT_EQ(got, c.expected) << "recogniser " << c.which << " on history " << shown;
  }
  // Any direction argument but 1 means left.
  EXPECT_TRUE(DetectDoubleTap(WithHistory({4, 5, 4, 5}), 0));
  EXPECT_TRUE(DetectDoubleTap(WithHistory({4, 5, 4, 5}), 7));
}

TEST(DoubleTap, LooksBackFourteenEntriesAtMost) {
  // The newest, then neutral, a long press, and the neutral before it.
  auto history = [](int pressLength) {
    // Index 0 is the press and index 1 the neutral, so a press of 12 fills 2 to 13 and puts the
    // closing neutral at 14. A press of 13 pushes it to 15, out of reach.
    std::vector<DirectionCode> h = {6, 5};
    h.insert(h.end(), pressLength, 6);
    h.push_back(5);
    return h;
  };
  // Closing neutral at entry 14 past the newest: still seen.
  EXPECT_TRUE(DetectDoubleTap(WithHistory(history(12)), 1));
  EXPECT_FALSE(DetectDoubleTap(WithHistory(history(13)), 1));
  std::vector<DirectionCode> up = {8};
  // The held press fills entries 0 to 6, neutral 7 to 10, and the first press 11 to 13.
  up.insert(up.end(), 6, 8);
  up.insert(up.end(), 4, 5);
  up.insert(up.end(), 3, 8);
  up.push_back(5);  // entry 14
  EXPECT_TRUE(DetectDoubleTapUp(WithHistory(up)));
  // One more held frame moves the closing neutral to entry 15, so the same gesture is no longer
  // found.
  up.insert(up.begin() + 1, 8);
  EXPECT_FALSE(DetectDoubleTapUp(WithHistory(up)));
}

// Joypad 1 connected: pad 1 reads as scripted.
class SampleTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The joypad count is set before the platform restarts, here and in the four-pad tests; keep
    // that order when adding pads.
    headless::SetJoypadCount(1);
    RestartPlatform();
  }
  KeyMap DefaultMap() const {
    GameSettings settings;
    KeyMap map;
    return CopyKeyMap(map, settings, 0);
  }
  // Holds these pad bits on pad `pad` (1..4) for the next frame and samples.
  void Sample(Actor& a, int pad, int bits) {
    // Each call stands for one frame and adds one entry to the actor's history, so a sequence of
    // calls plays out a sequence of frames.
    headless::SetPadBits(pad, bits);
    FrameBoundary();
    SampleActorInput(a, DefaultMap(), ReadPadRecord());
  }
};

TEST_F(SampleTest, DirectionsAndButtons) {
  struct Case {
    int bits;
    DirectionCode code;
    int a, b, up, down, right, left, start, select;
  };
  // Down wins over up and right over left, in the direction code and in the button values alike.
  // With all four held, 0xF, the result is down and right, code 3. The last row, 0x9034, is start,
  // select, B, A and right together.
  const Case cases[] = {
      {0x0, 5, 0, 0, 0, 0, 0, 0, 0, 0},
      {0x1, 2, 0, 0, 0, 1, 0, 0, 0, 0},
      {0x8, 8, 0, 0, 1, 0, 0, 0, 0, 0},
      {0x9, 2, 0, 0, 0, 1, 0, 0, 0, 0},  // up and down: only down
      {0x6, 6, 0, 0, 0, 0, 1, 0, 0, 0},  // left and right: only right
      {0x5, 3, 0, 0, 0, 1, 1, 0, 0, 0},
      {0x3, 1, 0, 0, 0, 1, 0, 1, 0, 0},
      {0xC, 9, 0, 0, 1, 0, 1, 0, 0, 0},
      {0xA, 7, 0, 0, 1, 0, 0, 1, 0, 0},
      {0x2, 4, 0, 0, 0, 0, 0, 1, 0, 0},
      {0xF, 3, 0, 0, 0, 1, 1, 0, 0, 0},
      {0x10, 5, 1, 0, 0, 0, 0, 0, 0, 0},
      {0x20, 5, 0, 1, 0, 0, 0, 0, 0, 0},
      {0x8000, 5, 0, 0, 0, 0, 0, 0, 1, 0},
      {0x1000, 5, 0, 0, 0, 0, 0, 0, 0, 1},
      {0x40 | 0x80 | 0x2000, 5, 0, 0, 0, 0, 0, 0, 0, 0},  // unmapped buttons
      {0x9034, 6, 1, 1, 0, 0, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    Actor a;
    Sample(a, 1, c.bits);
    // This order is also the index order of Actor::buttons.
    const int expected[8] = {c.a, c.b, c.up, c.down, c.right, c.left, c.start, c.select};
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(a.buttons[k], expected[k]) << "pad bits 0x" << std::hex << c.bits << " button " << k;
    }
    ASSERT_EQ(a.directionHistory.size(), 1u);
    EXPECT_EQ(a.directionHistory.front(), c.code) << "pad bits 0x" << std::hex << c.bits;
  }
}

TEST_F(SampleTest, EachPlayerReadsHisOwnPad) {
  Actor players[4];
  for (int16_t p = 0; p < 4; ++p) players[p].playerIndex = p;
  headless::SetJoypadCount(4);
  RestartPlatform();
  for (int pad = 1; pad <= 4; ++pad) headless::SetPadBits(pad, 0);
  // Pads count from 1 and playerIndex from 0, so pad 3 must reach index 2 and nobody else.
  headless::SetPadBits(3, 0x10 | 0x4);  // player 3 holds A and right
  FrameBoundary();
  for (Actor& a : players) SampleActorInput(a, DefaultMap(), ReadPadRecord());
  for (int16_t p = 0; p < 4; ++p) {
    EXPECT_EQ(players[p].buttons[kButtonA], p == 2 ? 1 : 0) << "player " << p;
    EXPECT_EQ(players[p].directionHistory.front(), p == 2 ? 6 : 5) << "player " << p;
  }
}

TEST_F(SampleTest, TheRecordHoldsTheFourPadsInPlayerOrder) {
  headless::SetJoypadCount(4);
  RestartPlatform();
  // The shift gives every pad a bit of its own, 0x20, 0x40, 0x80 and 0x100, so a swapped pad would
  // show up.
  for (int pad = 1; pad <= 4; ++pad) headless::SetPadBits(pad, 0x10 << pad);
  headless::SetKeyDown(0x2C, true);  // Z: button 0, player 1's by the keyboard
  FrameBoundary();
  const PadRecord pads = ReadPadRecord();
  EXPECT_EQ(pads.bits[0], 0x20 | 0x10) << "joypad 1 merged with the keyboard";
  for (int p = 1; p < 4; ++p) EXPECT_EQ(pads.bits[p], 0x10 << (p + 1)) << "player " << p + 1;
  Actor stranger;
  stranger.playerIndex = 4;
  // Button A is held in all four slots, so a fifth player who was given any of them would show it.
  SampleActorInput(stranger, DefaultMap(), PadRecord{{0x10, 0x10, 0x10, 0x10}});
  EXPECT_EQ(stranger.buttons[kButtonA], 0) << "no pad for a player index past 4";
}

TEST_F(SampleTest, PressEdges) {
  Actor a;
  // Held while the record was built: no edge on the first sample.
  Sample(a, 1, 0x10 | 0x20 | 0x8);
  EXPECT_FALSE(a.PressedA());
  EXPECT_FALSE(a.PressedB());
  EXPECT_FALSE(a.PressedUp());
  Sample(a, 1, 0);
  EXPECT_FALSE(a.PressedA());
  // Everything but right and up goes down in one frame after a frame with nothing held, so each of
  // these buttons has an edge and A and B share theirs.
  Sample(a, 1, 0x10 | 0x20 | 0x1 | 0x2 | 0x8000 | 0x1000);
  EXPECT_TRUE(a.PressedA());
  EXPECT_TRUE(a.PressedB());
  EXPECT_TRUE(a.PressedAB());
  EXPECT_TRUE(a.PressedDown());
  EXPECT_TRUE(a.PressedLeft());
  EXPECT_TRUE(a.PressedStart());
  EXPECT_TRUE(a.PressedSelect());
  EXPECT_FALSE(a.PressedUp());
  EXPECT_FALSE(a.PressedRight());
  Sample(a, 1, 0x10 | 0x20);  // still held: no new edge
  EXPECT_FALSE(a.PressedA());
  EXPECT_FALSE(a.PressedAB());
  // Only A is released here. Its next press is an edge of its own, but PressedAB needs both
  // buttons to go down in the same frame.
  Sample(a, 1, 0x20);
  Sample(a, 1, 0x10 | 0x20 | 0x4 | 0x8);
  EXPECT_TRUE(a.PressedA());
  EXPECT_FALSE(a.PressedAB()) << "B was held on, so A and B were not pressed together";
  EXPECT_TRUE(a.PressedRight());
  EXPECT_TRUE(a.PressedUp());
}

TEST_F(SampleTest, HistoryKeepsTheNewestSixty) {
  Actor a;
  // The 61 samples are right, 59 times neutral, then left. One more than the limit is enough to
  // push out the first.
  for (int k = 0; k < 61; ++k) Sample(a, 1, k == 0 ? 0x4 : (k == 60 ? 0x2 : 0));
  ASSERT_EQ(a.directionHistory.size(), 60u);
  EXPECT_EQ(a.directionHistory.front(), 4) << "newest first";
  EXPECT_EQ(a.directionHistory.back(), 5) << "the first sample (right) has dropped out";
  Sample(a, 1, 0x8);
  EXPECT_EQ(a.directionHistory.size(), 60u);
  EXPECT_EQ(a.directionHistory[0], 8);
  EXPECT_EQ(a.directionHistory[1], 4);
}

TEST_F(SampleTest, SampledTapIsRecognisedOnItsPress) {
  Actor a;
  const int script[] = {0, 0, 0x4, 0x4, 0, 0, 0x4};
  bool seen = false;
  for (int bits : script) {
    Sample(a, 1, bits);
    // The flag is overwritten on every frame, so only the verdict for the last sample, the second
    // press, counts. By then the history reads 6, 5, 5, 6, 6, 5, 5.
    seen = a.PressedRight() && DetectDoubleTap(a, 1);
  }
  EXPECT_TRUE(seen) << "right, release, right should be a double tap on the second press";
}

}  // namespace
