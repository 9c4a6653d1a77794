// The race CPU's think: the shared prologue with every switch off (the race has no moods
// of the ring, no target choice), its own grudge, its plan choice, then the plan.
#include "modes/cc/cc_cpu.h"

#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/map_abstract.h"
#include "modes/cc/cc_race.h"
#include "platform/platform.h"

namespace {

constexpr CpuPrologueRules kCCCpuPrologue{
    .lastTeamCheck = false, .lowVitalityNotice = false, .moods = false, .targetChoice = false};

constexpr int16_t kGrudgeFrames = 2700;  // and up to as many again
constexpr uint32_t kTallyDecayPeriod = 120;
// The two swimming courses: nobody can be chased there.
constexpr int16_t kFirstWaterCourse = 8, kLastWaterCourse = 9;
constexpr int16_t kChaseFrames = 180;
constexpr int16_t kOpenStartFrames = 45;

bool GrudgeBarred(const CCCpu& cpu) {
  const int16_t course = cpu.race.currentCourse;
  return cpu.me.actionState == ActionState::Splash || (course >= kFirstWaterCourse && course <= kLastWaterCourse);
}

void EndGrudge(Actor& me) {
  me.cpuMood = kMoodNone;
  me.cpuMoodTimer = 0;
  for (int16_t& tally : me.damageFrom) tally = 0;
}

int16_t Frames(const CCCpu& cpu, int perLevelBelowThree) {
  return static_cast<int16_t>((3 - cpu.d) * perLevelBelowThree);
}

void Steer(CCCpu& cpu) {
  // No course map yet (or a stub): nothing steers.
  if (cpu.course == nullptr) return;
  cpu.course->SteerCpu(cpu.player, nullptr, cpu.match.items, cpu.match.actors, cpu.d);
}

}  // namespace

CCCpu::CCCpu(RaceMatch& m, int16_t p, bool closed)
    : CpuView(m, p), race(m.race), course(m.Course()), startWindowClosed(closed) {}

bool CCCpu::Faces(const Actor& other) const {
  return (me.facing == 1 && me.x < other.x) || (me.facing == -1 && me.x > other.x);
}

void KeepCCGrudge(CCCpu& cpu) {
  Actor& me = cpu.me;
  if (me.cpuMood == kMoodNone) {
    for (int16_t j = 0; j < kPlayerCount; ++j) {
      if (me.damageFrom[j] < kGrudgeTally) continue;
      me.cpuMood = kMoodRevenge;
      me.cpuMoodTimer = static_cast<int16_t>(kGrudgeFrames + RandomUpTo(kGrudgeFrames));
      me.cpuTarget = j;
      break;
    }
  } else if (me.actionState != ActionState::Downed) {
    me.cpuMoodTimer = static_cast<int16_t>(me.cpuMoodTimer - me.cpuParams[3]);
    const int16_t targetState = cpu.Target().actionState;
    if (me.cpuMoodTimer <= 0 || targetState == ActionState::Out || targetState == ActionState::Parked) {
      EndGrudge(me);
    }
  }
  if (cpu.match.frameCount % kTallyDecayPeriod == 0) {
    for (int16_t& tally : me.damageFrom) {
      if (tally > 0) tally -= 1;
    }
  }
  if (GrudgeBarred(cpu)) {
    me.cpuMood = kMoodNone;
    me.cpuMoodTimer = 0;
    for (int16_t& tally : me.damageFrom) {
      if (tally >= kGrudgeTally) tally = kGrudgeTally - 1;
    }
  }
}

void ChooseCCCpuPlan(CCCpu& cpu) {
  Actor& me = cpu.me;
  if (me.cpuMood != kMoodNone) {
    const int r = RandomUpTo(99);
    if (r < 50) {
      cpu.SetPlan(cc_plan::kChase, kChaseFrames);
    } else if (r < 75) {
      cpu.SetPlan(cc_plan::kPause, Frames(cpu, 4));
    }
    return;
  }
  if (me.cpuPlan == cc_plan::kPause) {
    cpu.SetPlan(cc_plan::kSteer, -1);
    return;
  }
  const int r = RandomUpTo(99);
  if (r < 50) {
    if (cpu.startWindowClosed) {
      cpu.SetPlan(cc_plan::kSteer, -1);
    } else {
      cpu.SetPlan(cc_plan::kActions, kOpenStartFrames);
    }
  } else if (r < 75) {
    cpu.SetPlan(cc_plan::kPause, Frames(cpu, 7));
  } else {
    cpu.SetPlan(cc_plan::kPause, Frames(cpu, 15));
  }
}

void RunCCNoPlan(CCCpu& cpu) {
  Actor& me = cpu.me;
  const int16_t s = me.actionState;
  if (s == ActionState::Jump || s == ActionState::MovingJump) {
    cpu.Press(me.facing == 1 ? kButtonRight : kButtonLeft);
  } else if (s == ActionState::Downed && me.downCounter > 0 && RandomUpTo(31) < cpu.d * cpu.d + 2) {
    // Mashing to get up: the two buttons in turn.
    cpu.Press(cpu.match.frameCount % 2 == 0 ? kButtonA : kButtonB);
  }
}

void ThinkCCCpu(RaceMatch& match, int16_t i, bool startWindowClosed) {
  if (i < 0 || i >= kPlayerCount) return;
  CCCpu cpu(match, i, startWindowClosed);
  if (cpu.me.actionState == ActionState::Parked) return;
  // The prologue with its switches off only clears the pad and counts the plan timer;
  // the grudge in between touches neither, so it may run after.
  const bool due = RunCpuPrologue(cpu, kCCCpuPrologue);
  KeepCCGrudge(cpu);
  if (due) ChooseCCCpuPlan(cpu);
  if (match.cpuEnabled == 0) return;
  switch (cpu.me.cpuPlan) {
    case cc_plan::kSteer:
      Steer(cpu);
      RunCCActions(cpu);
      break;
    case cc_plan::kActions: RunCCActions(cpu); break;
    case cc_plan::kHome: Steer(cpu); break;
    case cc_plan::kChase: RunCCChase(cpu); break;
    case kPlanMoveUnderWay: RunCCNoPlan(cpu); break;
    default: break;
  }
}
