#include "modes/dg/dg_cpu_dialogue.h"

#include "core/cpu/cpu_calm_dialogue.h"

namespace {

// Downed and knocked out in the air as well as on the ground.
constexpr CpuStateSpan kDowned[] = {{67, 67}, {107, 107}};
constexpr CpuStateSpan kKnockedOut[] = {{98, 98}, {106, 106}};
constexpr auto kStateLines = CalmCpuStateLines(kDowned, kKnockedOut);

}  // namespace

const CpuDialogue kDGCpuDialogue{CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, kCpuCalmNoticeLines, kStateLines};
