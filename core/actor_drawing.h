// What Actor::Draw shows for each action state is data: rows of (states, condition,
// drawing), written in the notation of the drawing tables and read once, at the first
// draw. Each table of rows lives beside the states it draws; DrawRuleTables() lists them.
//
// Condition: "always"; "with or without an item"; "no item"; "any item";
//   "item kind 4"; "item kinds 1-3, 5-7"; "no item or item kinds 1-7";
//   each optionally followed by ", holding nobody"; then optionally
//   "; or holding a player". A leading "ability N; " makes the row apply only to
//   characters with ability N; such rows are tried before the plain ones.
//   A motion in front ("dashing", "raisedBox 0", "vz below 0", joined by "and") makes
//   the row apply only in that motion; alone it stands for every kind, else a ";" and
//   the kinds follow. Such rows are tried before the plain ones too.
//   Item pictures are drawn only while an item is carried, except in rows whose
//   condition names "no item" or says "with or without an item".
//
// Drawing: layers separated by "then", each a list of spans separated by ";", the first
// span that matches the state frame sf drawing its steps:
//   "0-3: ...", "5: ...", "from 4: ...", "<5: ...", "otherwise: ...", or no range.
//   A range may be narrowed by "and chargeLevel at least N" or "and rosterIndex N".
//   A key in front of a span changes what the ranges of it and the spans after it test:
//   "cycle P:" (or "by sf mod P:") sf mod P; "from n, cycle P:" (sf - n) mod P from sf n
//   on; "from n, by sf mod P:" sf mod P from sf n on; "to n, cycle P:" sf mod P up to
//   sf n; "zmod P:" the height z mod P.
//   "as state N" alone draws the state exactly as state N (condition "always").
// Steps, separated by ",": "nothing"; "pN" / "pN/v" (pose N, variant v);
//   "gK (a+bf, c)" item picture K at (x - s + a + b*f, y - z + c);
//   "gK top 32xH (...)" its top H rows;
//   "gK pivoted (u, v) at (...) by A" turned about its point (u, v);
//   "cell K (...)", "cell K pivoted (u, v) at (...) by A": from the cell table;
//   "frame N (...)": body frame N itself; "circle R (...)": a filled black circle;
//   "name = value": sets a name for the places after it (names start at 0 every draw).
//   Angles: 0, pi/2, pi, 3pi/2, 5pi/2; "A|B" is A facing right, B facing left; "A*f"
//   is A facing right and -A facing left.
//   Places and values: numbers (1.5 too), f, sf, names set before, + - * / and
//   brackets, "trunc(...)" toward zero; "12f" is 12 * f. A place is truncated to whole
//   pixels; a division by 0 gives 0. "random(N)", only in a value, draws the platform's
//   RandomUpTo(N), in the order written.
//   Modifiers after a step: facing, rev, plain, mirrored, ground (y without the height).
#pragma once

#include <span>
#include <string>
#include <vector>

struct ActorDrawRow {
  const char* states;     // "0, 33" or "11-12, 17"
  const char* condition;
  const char* drawing;
};

// The rows of states 0..99 (core/actor_drawing_rows.cpp).
std::span<const ActorDrawRow> BasicStateDrawRows();
// The rows of states 101..282: flight, armed, item and race attacks
// (core/actor_drawing_rows_armed.cpp).
std::span<const ActorDrawRow> ArmedStateDrawRows();
// The rows of states 301..481, 1001 and 1003: character skills and spell moves
// (core/actor_drawing_rows_skills.cpp).
std::span<const ActorDrawRow> SkillStateDrawRows();

// Every table the drawing reads, in order.
std::vector<std::span<const ActorDrawRow>> DrawRuleTables();

// Rows that could not be read, with the reason; such a row draws nothing.
std::vector<std::string> DrawRuleErrors();

// Why this row cannot be read, or "" when it reads.
std::string CheckDrawRow(const ActorDrawRow& row);

// What would be refused of these tables read together ("as state N" included).
std::vector<std::string> CheckDrawTables(const std::vector<std::span<const ActorDrawRow>>& tables);

// Whether any row draws state a (0..1003).
bool StateHasDrawRule(int a);
