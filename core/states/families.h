// The state families every single-stage mode shares: movement, hit reactions and downs,
// strikes, armed attacks and the item actions (the volley, the spell charge and moves,
// the spell card, the parry, the item stance). What differs among the modes is read from
// the match's rules value; the abilities they test go through its gate.
#pragma once

#include "core/states/state_table.h"

StateFamily MovementRows();
StateFamily ReactionRows();
StateFamily StrikeRows();
StateFamily ArmedRows();
StateFamily ItemActionRows();
