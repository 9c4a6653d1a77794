// The danmaku CPU's plan choice. In the air: dodge first, else fixed odds that neither
// the tables nor the moods change. On the ground: by what it carries or holds, from its
// character's tables as the fighting CPU does.
#include "core/action_state.h"
#include "core/actor.h"
#include "core/cpu/cpu_prologue.h"
#include "core/cpu/cpu_rows.h"
#include "core/event_abstract.h"
#include "core/item.h"
#include "modes/dg/dg_cpu.h"
#include "modes/dg/dg_stock.h"

namespace {

// The plan of the first bound above the draw.
struct FlightRowEntry {
  int bound;
  int16_t plan, timer;
};

constexpr int16_t kDodgeFrames = 5;

constexpr FlightRowEntry kFlightNear[] = {{4, 2, 7},   {12, 4, 7},   {24, 15, 14},
                                          {30, 6, 14}, {50, 11, -1}, {75, 19, -1}};
constexpr FlightRowEntry kFlightFar[] = {{3, 2, 7},   {6, 4, 7},    {22, 15, 14},
                                         {30, 6, 14}, {69, 19, -1}, {70, 7, 120}};

// The ground rows: the plans differ from the ring's where a flyer has no use for them.
constexpr CpuPlanRow kRowNear{
    1, {{4, 30}, {5, 60}, {7, 120}, {15, 15}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}, &kCpuNearMoods};
constexpr CpuPlanRow kRowFar{
    0, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {12, -1}, {15, 90}, {14, -1}, {7, 120}}, &kCpuFarMoods};
constexpr CpuPlanRow kRowArmedNear{
    3, {{4, 30}, {5, 60}, {15, 15}, {16, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}}, &kCpuArmedNearMoods};
constexpr CpuPlanRow kRowArmedFar{
    2, {{2, 30}, {3, 30}, {4, 30}, {5, 60}, {12, -1}, {15, 90}, {14, -1}, {16, -1}}, &kCpuArmedFarMoods};

template <size_t N>
void ChooseFromFlightRow(DGCpu& cpu, const FlightRowEntry (&row)[N], int r) {
  for (const FlightRowEntry& e : row) {
    if (r < e.bound) {
      cpu.SetPlan(e.plan, e.timer);
      return;
    }
  }
  cpu.SetPlan(1, static_cast<int16_t>((4 - cpu.d) * 5));
}

bool ChargedKindFiveLying(const DGCpu& cpu) {
  for (const Item& item : cpu.match.items) {
    if (item.kind == 5 && item.state == ItemState::Lying && item.charge > 0) return true;
  }
  return false;
}

const Item* CarriedItem(const DGCpu& cpu) {
  const int16_t k = cpu.me.carriedItem;
  return k >= 0 && k < kItemCount ? &cpu.match.items[k] : nullptr;
}

}  // namespace

void ChooseDGFlightPlan(DGCpu& cpu, int r) {
  Actor& me = cpu.me;
  me.ResetToStanding();
  me.raisedBox = 1;
  me.actionState = ActionState::Hover;
  const int16_t dodge = DGDodgePlan(cpu.match.shots, cpu.player, me, cpu.StageWidth());
  if (dodge >= 0) {
    cpu.SetPlan(dodge, kDodgeFrames);
    return;
  }
  const bool near = cpu.Dx() < 35 && cpu.Dz() < 25;
  if (near) {
    ChooseFromFlightRow(cpu, kFlightNear, r);
  } else {
    ChooseFromFlightRow(cpu, kFlightFar, r);
  }
  if (me.cpuPlan == 11 || me.cpuPlan == 19) cpu.notices.attackPlanChosen = true;
}

void ChooseDGGroundPlan(DGCpu& cpu, int r) {
  Actor& me = cpu.me;
  me.ResetToStanding();
  const int d = cpu.d;
  const int16_t waitFrames = static_cast<int16_t>((3 - d) * 15);
  const Item* carried = CarriedItem(cpu);
  const bool carrying = cpu.Carrying();
  const bool holding = cpu.Holding();
  if (!carrying && !holding) {
    if (d >= 2 && me.cpuMood == kMoodNone && ChargedKindFiveLying(cpu)) {
      cpu.SetPlan(7, 10);
    } else {
      ChooseFromCpuRow(cpu, cpu.Dx() < 35 && cpu.Dy() < 25 ? kRowNear : kRowFar, r);
    }
  } else if (carrying && me.carriedKind == 5 && carried != nullptr && carried->charge > 0) {
    cpu.SetPlan(r < 20 * d + 30 ? 11 : 1, r < 20 * d + 30 ? -1 : waitFrames);
  } else if (!holding) {
    ChooseFromCpuRow(cpu, cpu.Dx() < 40 && cpu.Dy() < 25 ? kRowArmedNear : kRowArmedFar, r);
  } else if (r < (3 - d) * 20) {
    cpu.SetPlan(1, waitFrames);
  } else {
    const int16_t held = me.heldPlayer;
    const bool ownSide = held >= 0 && held < kPlayerCount && cpu.match.actors[held].side == me.side;
    cpu.SetPlan(ownSide ? 4 : 16, ownSide ? 60 : -1);
  }
  if (me.cpuPlan == 3 || me.cpuPlan == 14) cpu.notices.attackPlanChosen = true;
}
