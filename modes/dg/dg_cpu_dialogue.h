// The danmaku CPU's lines, as a table for the shared dialogue engine.
#pragma once

#include "core/cpu/cpu_dialogue.h"

// A free slot is enough (the CPU's own line on screen does not stop it), and every
// chance is drawn before its line is looked at.
extern const CpuDialogue kDGCpuDialogue;
