/*
 * Checks which box an attack state yields on a given frame, and how that box is offered to
 * opponents. The look-up tests build an attacker pose by hand, query the shared row table and
 * compare the returned bounds, or the absence of a box, with numbers written out here: first
 * picked cases, then a second copy of the plain rows, then the rows whose box depends on the ring,
 * the wall or a cycle of frames. The last part runs a real match object whose hit resolution is
 * replaced by a log, so a strike can be stepped frame by frame and its offers and per-opponent
 * flags compared.
 */
#include "modes/kk/kk_attack_boxes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/hit_resolution.h"
#include "modes/kk_test_match.h"
#include "support/attack_index_check.h"

namespace {

// The three coordinates differ so that an offset applied to the wrong axis gives a visibly wrong
// bound. Expected values below are sums on these: a reach of 6 to 21 facing right is x 206 to 221.
constexpr int kX = 200, kY = 90, kZ = 20;

// Comparing data pointers as well as sizes proves that the match uses the very same storage, not
// an equal copy. The third check guards the indexed look-up against a plain scan of these rows.
TEST(KKAttackBoxIndex, TheMatchLooksUpItsOwnTableAndFindsWhatTheScanFinds) {
  EXPECT_EQ(KKAttackBoxes().Rows().data(), KKAttackBoxRows().data());
  EXPECT_EQ(KKAttackBoxes().Rows().size(), KKAttackBoxRows().size());
  EXPECT_TRUE(IndexFindsWhatTheScanFinds(KKAttackBoxRows()));
}

// One look-up with its expected answer. When active is false the offsets stay zero and are not
// read.
struct BoxCase {
  int16_t state;
  int32_t frame;
  int16_t facing;
  // Feeds into the bounds of sized rows: state 111 with size 10 has x2 at 16 + 10 = 26 and heights
  // from 10 - 5 = 5 to 28 + 5 = 33.
  int16_t itemSize;
  // Widens the box: state 215 normally reaches 4 to 21 with depth 5, and here its far end goes to
  // 26 and its depth to 7.
  bool ability97;
  bool active;
  // Already mirrored for the facing, since the test adds them without a sign: state 201 is 6 to 21
  // facing right and -21 to -6 facing left. x1 therefore stays the smaller bound.
  int dx1 = 0, dy1 = 0, dz1 = 0, dx2 = 0, dy2 = 0, dz2 = 0;  // relative to the attacker
  bool strikesItems = false;
};

// Relative bounds unless the row covers the whole ring (absolute, marked below).
const BoxCase kCases[] = {
    {201, 4, 1, 0, false, false},
    {201, 5, 1, 0, false, true, 6, -5, 6, 21, 5, 15, true},
    {201, 8, -1, 0, false, true, -21, -5, 6, -6, 5, 15, true},
    {201, 9, 1, 0, false, false},
    {203, 5, 1, 0, false, true, 4, -5, 5, 23, 5, 17, true},
    {205, 11, 1, 0, false, true, 6, -5, 0, 21, 5, 11, true},
    {205, 12, 1, 0, false, false},
    {208, 3, 1, 0, false, false},
    {208, 400, 1, 0, false, true, 1, -5, 1, 17, 5, 16, true},
    {215, 7, -1, 0, true, true, -26, -7, 10, -4, 7, 22, true},
    {215, 12, 1, 0, false, false},
    {217, 7, 1, 0, false, true, 3, -5, 8, 23, 5, 24, true},
    {219, 6, 1, 0, false, true, 4, -5, 9, 21, 5, 22, true},
    {219, 14, 1, 0, false, false},
    {301, 3, 1, 0, false, true, 7, -5, 10, 24, 5, 31, true},
    {383, 4, 1, 0, false, true, 9, -5, 8, 24, 5, 26, true},
    {385, 8, 1, 0, false, true, 4, -5, 5, 23, 5, 17, true},
    {73, 1, 1, 0, false, true, -8, -5, 12, 8, 5, 21, false},
    {76, 0, -1, 0, false, true, -8, -5, 12, 8, 5, 21, false},
    {111, 6, 1, 10, false, true, 8, -5, 5, 26, 5, 33, true},
    {111, 8, -1, 10, false, true, -26, -5, 5, -8, 5, 33, true},
    {111, 9, 1, 10, false, false},
    {178, 50, 1, 13, false, true, 15, -5, 0, 28, 5, 8, true},
    {337, 3, 1, 10, false, true, 4, -9, 10, 32, 9, 33, true},
    {422, 12, 1, 4, false, true, 8, -5, 8, 20, 5, 30, true},
    {422, 13, 1, 4, false, true, 8, -5, 8, 36, 5, 30, true},
    {446, 10, -1, 0, false, true, -16, -7, 0, -4, 7, 5, false},
    {446, 25, 1, 0, false, false},
    {469, 9, 1, 0, false, true, -39, -10, 5, 0, 10, 20, true},
    {1001, 10, 1, 0, false, true, -40, -21, 0, 40, 21, 33, true},
    {0, 1, 1, 0, false, false},
    {61, 1, 1, 0, false, false},
};

TEST(KKAttackBoxes, RowsByStateFrameFacingItemSizeAndAbility97) {
  for (const BoxCase& c : kCases) {
    const AttackerPose pose{kX, kY, kZ, c.facing, c.frame, c.itemSize, c.ability97};
    const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), pose, c.state);
    SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frame << " facing "
                                    << c.facing);
    // Has to be a fatal check, because the lines below dereference the box.
    ASSERT_EQ(box.has_value(), c.active);
    if (!c.active) continue;
    EXPECT_EQ(box->box.x1, kX + c.dx1);
    EXPECT_EQ(box->box.y1, kY + c.dy1);
    EXPECT_EQ(box->box.z1, kZ + c.dz1);
    EXPECT_EQ(box->box.x2, kX + c.dx2);
    EXPECT_EQ(box->box.y2, kY + c.dy2);
    EXPECT_EQ(box->box.z2, kZ + c.dz2);
    EXPECT_EQ(box->strikesItems, c.strikesItems);
  }
}

// These bounds are absolute, so the pose's x and y must leave no trace in them.
TEST(KKAttackBoxes, WholeRingRowsCoverTheVisibleRing) {
  const AttackerPose pose{kX, kY, kZ, -1, 1, 0, false};
  const std::optional<AttackBox> flash = LookUpAttackBox(KKAttackBoxRows(), pose, 375);
  ASSERT_TRUE(flash.has_value());
  EXPECT_EQ(flash->box.x1, 0);
  EXPECT_EQ(flash->box.x2, 368);
  EXPECT_EQ(flash->box.y1, 0);
  EXPECT_EQ(flash->box.y2, 176);
  // Both height bounds are equal, so the box is a flat slice at z 20.
  EXPECT_EQ(flash->box.z1, kZ) << "375 reaches only the player's own height";
  EXPECT_EQ(flash->box.z2, kZ);
  // Frame 1 had a box and frame 2 has none, which pins the end of the flash.
  EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 2, 0, false}, 375));

  const std::optional<AttackBox> quake =
      LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 77, 0, false}, 419);
  ASSERT_TRUE(quake.has_value());
  // Absolute heights too: an offset from the player's z of 20 would give other numbers.
  EXPECT_EQ(quake->box.z1, -64);
  EXPECT_EQ(quake->box.z2, 256);
  EXPECT_FALSE(quake->strikesItems);
}

}  // namespace

namespace {

// No real last frame can be negative, so -1 cannot be mistaken for a bound.
constexpr int kOpen = -1;  // a "from N" or "always" row

// The plain rows of the table as written: x extent for facing +1, + M on x2 when sized,
// height - M/2 .. + M/2 when the height is sized. Always rows start at frame 0.
struct TableRow {
  // Each listed state is tested against the whole row, so a state belongs here only if all its
  // numbers agree. 113 stands apart from 111 and 114 merely because it lasts until frame 12
  // instead of 8.
  std::initializer_list<int16_t> states;
  // Both ends are inclusive: 5 and 8 mean a box on frames 5 to 8 and none on 4 or 9.
  int first, last;
  // depth is a half extent around the attacker's y, so 5 gives 85 to 95; z1 and z2 are offsets
  // from his z.
  int x1, x2, depth, z1, z2;
  bool strikesItems, sizedReach, sizedHeight;
};

const TableRow kTable[] = {
    {{73, 76}, 0, kOpen, -8, 8, 5, 12, 21, false, false, false},
    {{111, 114}, 6, 8, 8, 16, 5, 10, 28, true, true, true},
    {{113}, 6, 12, 8, 16, 5, 10, 28, true, true, true},
    {{116, 118, 119}, 8, 10, 7, 15, 5, 9, 25, true, true, true},
    {{131, 133}, 8, 10, 7, 39, 5, 10, 30, true, false, false},
    {{178}, 0, kOpen, 15, 15, 5, 0, 8, true, true, false},
    {{201, 394, 454}, 5, 8, 6, 21, 5, 6, 15, true, false, false},
    {{203, 385}, 5, 8, 4, 23, 5, 5, 17, true, false, false},
    {{205}, 5, 11, 6, 21, 5, 0, 11, true, false, false},
    {{208, 430}, 4, kOpen, 1, 17, 5, 1, 16, true, false, false},
    {{215}, 7, 11, 4, 21, 5, 10, 22, true, false, false},
    {{217}, 7, 11, 3, 23, 5, 8, 24, true, false, false},
    {{219, 399}, 6, 13, 4, 21, 5, 9, 22, true, false, false},
    {{301, 303}, 3, kOpen, 7, 24, 5, 10, 31, true, false, false},
    {{305, 347}, 0, kOpen, -19, 19, 10, -15, 4, true, false, false},
    {{306, 307, 320}, 0, kOpen, -22, 22, 5, 0, 16, true, false, false},
    {{308, 310}, 0, kOpen, -22, 22, 10, -5, 13, false, false, false},
    {{312, 314}, 3, 17, 24, 38, 5, 14, 18, true, false, false},
    {{316}, 0, kOpen, -1, 15, 8, -8, 22, false, false, false},
    {{319}, 5, kOpen, -22, 22, 5, 0, 16, true, false, false},
    {{324, 326}, 3, kOpen, 8, 15, 5, 10, 24, true, true, true},
    {{328, 330}, 3, kOpen, 7, 15, 5, 9, 25, true, true, true},
    {{332, 353, 431, 442, 474}, 0, kOpen, -12, 12, 5, 0, 24, false, false, false},
    {{333}, 0, 11, 1, 17, 9, 4, 34, true, false, false},
    {{334}, 0, kOpen, -1, 14, 8, 0, 16, false, false, false},
    {{335}, 3, 3, -24, 24, 11, 0, 40, true, false, false},
    {{336, 352, 415, 416, 417, 475}, 5, 13, 0, 10, 5, 5, 32, false, false, false},
    {{337, 339}, 3, 17, 4, 22, 9, 10, 33, true, true, false},
    {{343}, 0, kOpen, 2, 23, 5, 10, 24, true, false, false},
    {{355}, 0, kOpen, -12, 12, 5, -4, 10, false, false, false},
    {{356}, 0, kOpen, -18, 18, 5, 0, 0, false, false, false},
    {{357, 358, 409}, 0, kOpen, -15, 15, 8, 0, 38, true, false, false},
    {{359}, 0, kOpen, -3, 14, 2, 0, 3, false, false, false},
    {{360}, 0, kOpen, 0, 17, 5, 0, 10, false, false, false},
    {{362, 363, 411}, 4, 8, 7, 27, 5, 8, 28, true, false, false},
    {{364, 365}, 5, 12, 3, 24, 7, 2, 27, true, false, false},
    {{369}, 0, kOpen, 0, 10, 5, 5, 32, false, false, false},
    {{374}, 0, kOpen, -8, 8, 5, -2, 8, false, false, false},
    {{382, 467}, 0, kOpen, -15, 15, 7, 3, 33, true, false, false},
    {{383, 384}, 4, 8, 9, 24, 5, 8, 26, true, false, false},
    {{387, 412}, 9, kOpen, 7, 25, 5, 8, 30, true, false, false},
    {{388, 389}, 8, kOpen, -1, 17, 8, 2, 12, true, false, false},
    {{390, 391}, 3, kOpen, 6, 21, 5, 6, 15, true, false, false},
    {{392, 393}, 3, kOpen, 4, 21, 5, 10, 22, true, false, false},
    {{396}, 8, 8, 6, 21, 5, 1, 12, true, false, false},
    {{397}, 7, 11, 2, 23, 5, 10, 24, true, false, false},
    {{402}, 0, kOpen, -23, 23, 15, 0, 5, true, false, false},
    {{405}, 6, 19, -33, 33, 16, 0, 30, false, false, false},
    {{413, 414}, 5, 13, 0, 13, 5, 5, 32, true, false, false},
    {{420}, 6, kOpen, 1, 14, 5, 1, 13, false, false, false},
    {{424}, 4, 6, -22, 22, 10, -12, 12, true, false, false},
    {{426, 427}, 0, kOpen, 5, 18, 5, 10, 22, true, false, false},
    {{433}, 5, kOpen, 3, 24, 7, 2, 27, true, false, false},
    {{437, 438}, 4, 15, -11, 18, 5, -5, 32, true, false, false},
    {{444}, 3, kOpen, 13, 31, 5, 15, 37, false, false, false},
    {{451, 452}, 3, kOpen, 0, 21, 5, 9, 18, true, false, false},
    {{455}, 0, kOpen, -42, 78, 35, 0, 0, false, false, false},
    {{456}, 0, kOpen, -16, 16, 7, 0, 32, false, false, false},
    {{471}, 0, kOpen, 6, 30, 5, 0, 24, true, false, false},
    {{1001}, 10, 19, -40, 40, 21, 0, 33, true, false, false},
};

// Rebuilds the expected box from a table row by its own arithmetic. A missing box ends only this
// helper, and the caller goes on with its next check.
void ExpectRowBox(const TableRow& r, int16_t state, int32_t frame, int16_t facing, bool widened) {
  // An odd size shows the rounding: the reach grows by the full 11, the height by 5 at each end.
  constexpr int16_t kM = 11;  // M/2 = 5
  const AttackerPose pose{kX, kY, kZ, facing, frame, kM, widened};
  const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), pose, state);
  SCOPED_TRACE(testing::Message() << "state " << state << " frame " << frame << " facing "
                                  << facing << (widened ? " with ability 97" : ""));
  ASSERT_TRUE(box.has_value());
  // For state 111 this gives 8 and 16 + 11 = 27, so the box is x 208 to 227 facing right and 173
  // to 192 facing left.
  const int p = r.x1, q = r.x2 + (r.sizedReach ? kM : 0);
  const int half = r.sizedHeight ? kM / 2 : 0;
  const int grow = widened ? 5 : 0;
  // Facing left swaps and negates the two ends, which keeps x1 below x2. The widening goes to the
  // far end only: state 201 widened reaches 174 to 194, its near end unmoved.
  const int x1 = facing == 1 ? kX + p : kX - q - grow;
  const int x2 = facing == 1 ? kX + q + grow : kX - p;
  const int depth = r.depth + (widened ? 2 : 0);
  EXPECT_EQ(box->box.x1, x1);
  EXPECT_EQ(box->box.x2, x2);
  EXPECT_EQ(box->box.y1, kY - depth);
  EXPECT_EQ(box->box.y2, kY + depth);
  EXPECT_EQ(box->box.z1, kZ + r.z1 - half);
  EXPECT_EQ(box->box.z2, kZ + r.z2 + half);
  EXPECT_EQ(box->strikesItems, r.strikesItems);
}

TEST(KKAttackBoxes, EveryPlainRowAtBothEndsOfItsFramesAndBothFacings) {
  for (const TableRow& r : kTable) {
    for (int16_t state : r.states) {
      // An open row has no last frame to test, so a very late one shows that the box does not run
      // out.
      const int32_t last = r.last == kOpen ? 5000 : r.last;
      for (int32_t frame : {r.first, last}) {
        ExpectRowBox(r, state, frame, 1, false);
        ExpectRowBox(r, state, frame, -1, false);
      }
      // The widened form is sampled on the first active frame only, once for each facing.
      ExpectRowBox(r, state, r.first, 1, true);
      ExpectRowBox(r, state, r.first, -1, true);
      const AttackerPose before{kX, kY, kZ, 1, r.first - 1, 0, false};
      // A row starting at frame 0 has no earlier frame to be inactive on.
      if (r.first > 0) {
        EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), before, state))
            << "state " << state << " is not yet active on frame " << r.first - 1;
      }
      // Only a closed row can be seen to end, one frame after its inclusive last.
      if (r.last != kOpen) {
        const AttackerPose after{kX, kY, kZ, 1, r.last + 1, 0, false};
        EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), after, state))
            << "state " << state << " is no longer active on frame " << r.last + 1;
      }
    }
  }
}

// These states are kept out of the plain table because their reach changes midway. Frames 9 and 15
// are the outer ends, 12 and 13 the two sides of the change, and 8 and 16 must find nothing.
TEST(KKAttackBoxes, LongSwingReachesFurtherFromFrame13) {
  for (int16_t state : {422, 423}) {
    for (int32_t frame : {9, 12, 13, 15}) {
      const AttackerPose pose{kX, kY, kZ, -1, frame, 11, false};
      const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), pose, state);
      ASSERT_TRUE(box.has_value()) << "state " << state << " frame " << frame;
      // Facing left with size 11, the far end is 200 - 16 - 11 = 173 up to frame 12 and 157 from
      // frame 13, while the near end stays at 192.
      EXPECT_EQ(box->box.x1, kX - (frame <= 12 ? 16 : 32) - 11) << "state " << state << " frame " << frame;
      EXPECT_EQ(box->box.x2, kX - 8);
      EXPECT_EQ(box->box.z1, kZ + 10 - 5);
      EXPECT_EQ(box->box.z2, kZ + 28 + 5);
    }
    EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 8, 11, false}, state));
    EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, kY, kZ, 1, 16, 11, false}, state));
  }
}

TEST(KKAttackBoxes, RingWallRowReachesTheWallAheadOnFrames0To4) {
  // y 80: the right wall line at x 320, the left measure's line at x 55.
  const AttackerPose right{kX, 80, kZ, 1, 0, 0, false};
  // The box starts at the attacker's own x and its far end is the wall's position, not an offset,
  // so the expected 320 does not depend on kX.
  const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), right, 323);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->box.x1, kX);
  EXPECT_EQ(box->box.x2, 320);
  EXPECT_EQ(box->box.y1, 70);
  EXPECT_EQ(box->box.z1, kZ + 4);
  EXPECT_EQ(box->box.z2, kZ + 45);
  EXPECT_FALSE(box->strikesItems);
  const AttackerPose left{kX, 80, kZ, -1, 4, 0, false};
  const std::optional<AttackBox> back = LookUpAttackBox(KKAttackBoxRows(), left, 323);
  ASSERT_TRUE(back.has_value());
  // Turning round makes the wall the lower bound and the attacker's x the upper one.
  EXPECT_EQ(back->box.x1, 55);
  EXPECT_EQ(back->box.x2, kX);
  EXPECT_FALSE(LookUpAttackBox(KKAttackBoxRows(), AttackerPose{kX, 80, kZ, 1, 5, 0, false}, 323));
}

TEST(KKAttackBoxes, SwingingHoldTurnsBehindEveryNineFrames) {
  for (int16_t state : {469, 470}) {
    for (int32_t frame : {0, 8, 9, 17, 18}) {
      // The cycle is 18 frames long: 0 to 8 are ahead, 9 to 17 behind, and 18 wraps to 0 and is
      // ahead again.
      const bool behind = frame % 18 >= 9;
      const AttackerPose pose{kX, kY, kZ, 1, frame, 0, false};
      const std::optional<AttackBox> box = LookUpAttackBox(KKAttackBoxRows(), pose, state);
      ASSERT_TRUE(box.has_value());
      EXPECT_EQ(box->box.x1, behind ? kX - 39 : kX) << "state " << state << " frame " << frame;
      EXPECT_EQ(box->box.x2, behind ? kX : kX + 39) << "state " << state << " frame " << frame;
      EXPECT_EQ(box->box.y1, kY - 10);
      EXPECT_EQ(box->box.z1, kZ + 5);
      EXPECT_EQ(box->box.z2, kZ + 20);
      EXPECT_TRUE(box->strikesItems);
    }
  }
}

}  // namespace

namespace {

// Records what the attack check offers and answers with a scripted result per victim.
class OfferLog : public KKTestMatch {
 public:
  // Stands in for the real resolution, so an offer has no effect beyond the log and the scripted
  // result. The victim is a player index and must lie within the four answers.
  int16_t ResolveHit(int16_t attacker, int16_t victim, HitBox box) override {
    offered.push_back(victim);
    attackers.push_back(attacker);
    lastBox = box;
    return answer[victim];
  }
  // Both grow together with each offer, but the test clears only offered between steps, so
  // attackers keeps the entries of earlier frames.
  std::vector<int16_t> offered, attackers;
  HitBox lastBox{};
  int16_t answer[4] = {0, 0, 0, 0};
};

class KKCheckAttacksTest : public HeadlessTest {
 protected:
  // The match is created after the base set-up and released before the base tear-down, so it lives
  // entirely inside the headless environment.
  void SetUp() override {
    HeadlessTest::SetUp();
    match_ = std::make_unique<OfferLog>();
  }
  void TearDown() override {
    match_.reset();
    HeadlessTest::TearDown();
  }
  std::unique_ptr<OfferLog> match_;
};

// Steps one strike through its frames and follows the flags: an opponent who has been hit is not
// offered again, while the others stay open.
TEST_F(KKCheckAttacksTest, BoxIsOfferedOnItsActiveFramesToEachOpponentStillOpen) {
  Actor& a = match_->actors[2];
  a.actionState = ActionState::StrikeB;
  a.facing = 1;
  match_->Place(2, 150, 90);
  // All open at the start, so the first active frame offers the box to all three opponents.
  for (int16_t& flag : a.mayHit) flag = 1;
  struct Step {
    int32_t frame;
    std::vector<int16_t> offered;
    // Expected after the check, in the order the opponents are passed: players 0, 1 and 3, so flag
    // 2 belongs to player 3.
    int16_t flags[3];
  } steps[] = {
      {4, {}, {1, 1, 1}},        {5, {0, 1, 3}, {1, 1, 1}}, {6, {0, 1, 3}, {1, 0, 1}},
      {7, {0, 3}, {1, 0, 1}},    {8, {0, 3}, {1, 0, 1}},    {9, {}, {1, 0, 1}},
  };
  // The steps depend on their order, because the flags carry over: the hit on frame 6 is why frame
  // 7 offers only players 0 and 3.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "frame " << s.frame);
    a.stateFrame = s.frame;
    match_->offered.clear();
    // Only player 1 on frame 6 is answered with a landed hit. On frame 5 the same offer comes to
    // nothing and leaves his flag set, so he is offered again.
    match_->answer[1] = s.frame == 6 ? kHitLanded : kHitNothing;
    match_->CheckAttacks(2, 0, 1, 3);
    EXPECT_EQ(match_->offered, s.offered);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.mayHit[k], s.flags[k]) << "flag " << k;
    // Without an offer there is no new box to compare, and on frame 4 attackers is still empty, so
    // back() would be invalid.
    if (!s.offered.empty()) {
      EXPECT_EQ(match_->attackers.back(), 2);
      // The attacker stands at x 150 facing right, so a reach of 6 to 21 gives 156 and 171.
      EXPECT_EQ(match_->lastBox.x1, 156);
      EXPECT_EQ(match_->lastBox.x2, 171);
    }
  }
}

}  // namespace
