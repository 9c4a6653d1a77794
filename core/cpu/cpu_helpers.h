// Small moves every mode's CPU makes the same way on its virtual pad.
#pragma once

#include <cstdint>

struct CpuView;

// Press toward x (away from it) and face that way; nothing when level with it.
void PressTowardX(CpuView& cpu, int16_t tx);
void PressAwayX(CpuView& cpu, int16_t tx);
// Facing 1 when x is to the right, else -1 (level counts as left).
void FaceX(CpuView& cpu, int16_t tx);
// Press toward the target along x without turning.
void PressTowardTargetOnly(CpuView& cpu);
// While dashing: turn to face tx; a turn restarts the dash.
void TurnToward(CpuView& cpu, int16_t tx);
// Into the dash unless already dashing.
void Dash(CpuView& cpu);
// The A/B pick: ifB with the effective attack B's share of A + B, else ifA.
int16_t PickAB(const CpuView& cpu, int16_t ifB, int16_t ifA);
// The lying item to fetch: the first one the CPU favours, else the nearest (the first
// on ties); -1 when nothing lies on the stage.
int PickFetchItem(const CpuView& cpu);
// The point lies in a box of half-widths hx, hy around the CPU at its own height.
bool CpuReachesPoint(const CpuView& cpu, int16_t x, int16_t y, int16_t z, int hx, int hy);
// Depth for a take-off: up when at least 6 below the target, down when more than 5 above.
void TakeOffDepthToward(CpuView& cpu);
// Off the ground toward the target, with a run-up for the dash jump.
void StartJumpAt(CpuView& cpu, bool dashJump);
// Early in a jump at the target: hold A and B, and turn back once about to pass it (8 px
// ahead on difficulty 2, 16 on the others).
void SteerJumpAt(CpuView& cpu, int16_t tx);
// The danmaku and ceiling-break jumps at the target, up to the attack they end in.
// A jump at the target takes off from standing (a run-up for the dash jump) and steers
// while rising (15 frames for the dash jump, else 10); a jump on the spot takes off from
// standing and faces the target while rising (14 - 2d frames, level keeps the facing).
// Each is true once the rise is over and the jump wants its attack.
bool JumpAtReady(CpuView& cpu, bool dashJump);
bool JumpOnTheSpotReady(CpuView& cpu);
// The attack a jump ends in: a held player slammed (133) unless the character keeps to
// the throw (143; on the harder levels facing right when left of throwMiddle), the
// carried item's air swing, or a bare-handed one weighed by the attack values: on the
// run the B strike weighs 4 x B against A, on the spot 5 x B (B / 2 when lightSpotB).
int16_t JumpAttack(CpuView& cpu, bool onTheRun, int16_t throwMiddle, bool lightSpotB);
