#include "modes/dg/dg_cpu_dialogue.h"

namespace {

constexpr CpuNoticeLine kNoticeLines[] = {
    {&CpuNotices::attackPlanChosen, 0, {15, 1}},
    {&CpuNotices::fellBelow70, 15, {2, 2}},
    {&CpuNotices::revengeStarted, 8, {4, 2}},
    {&CpuNotices::aggressionStarted, 9, {2, 1}},
};

constexpr CpuStateSpan kStart51[] = {{51, 51}};
constexpr CpuStateSpan kFlinches[] = {{61, 63}, {71, 72}, {266, 266}};
constexpr CpuStateSpan kBlownAway[] = {{65, 66}, {73, 73}};
constexpr CpuStateSpan kDowned[] = {{67, 67}, {107, 107}};
constexpr CpuStateSpan kKnockedOut[] = {{98, 98}, {106, 106}};
constexpr CpuStateSpan kThrows[] = {{121, 121}, {123, 123}, {126, 126}, {128, 128}};
constexpr CpuStateSpan kSwing151[] = {{151, 151}};
constexpr CpuStateSpan kSwing156[] = {{156, 156}};
constexpr CpuStateSpan kState161[] = {{161, 161}};

constexpr CpuStateLine kStateLines[] = {
    {kStart51, 2, 5, {5, 1}},
    {kFlinches, 3, 2, {59, 3}, 3, 5},
    {kBlownAway, 3, 17, {9, 1}},
    {kDowned, 3, 4, {15, 1}},
    {kKnockedOut, 3, 6, {4, 3}, 11, 4},
    {kThrows, 3, 14, {2, 1}},
    {kSwing151, 3, 12, {6, 1}},
    {kSwing156, 68, 13, {1, 1}},
    {kState161, 3, 16, {2, 2}},
    {kCpuRareSkillCryStates, 3, 1, {13, 1}},
    {kCpuSkillCryStates, 3, 1, {5, 1}},
};

}  // namespace

const CpuDialogue kDGCpuDialogue{CpuSlotRule::kOneFree, CpuDrawOrder::kChanceFirst, kNoticeLines, kStateLines};
