#include "core/mode_rules.h"

#include "core/actor.h"

bool AbilityActs(const ModeRules& rules, const Actor& actor, int code, AbilityUse use) {
  if (code < 0 || code >= kAbilityFlagCount || actor.abilities[code] == 0) return false;
  switch (use) {
    case AbilityUse::kSkill: return rules.skillsAct;
    case AbilityUse::kTrait: return rules.traitsAct;
    case AbilityUse::kCpuChoice: return true;
  }
  return false;
}
