// The ceiling-break CPU's lines: the calm modes' table, downed and knocked out on the
// ground only; its battle cry comes with a strike from the column at a player.
#include "core/cpu/cpu_calm_dialogue.h"
#include "modes/tw/tw_cpu.h"

namespace {

constexpr CpuStateSpan kDowned[] = {{67, 67}};
constexpr CpuStateSpan kKnockedOut[] = {{98, 98}};
constexpr auto kStateLines = CalmCpuStateLines(kDowned, kKnockedOut);

}  // namespace

const CpuDialogue kTWCpuDialogue{CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, kCpuCalmNoticeLines, kStateLines};
