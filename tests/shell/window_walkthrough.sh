#!/usr/bin/env bash
# Plays the game in a real X window (Xvfb, dummy audio) by key presses: the title, the
# exhibition's rules and team edit, the character select, a fighting match left with
# Escape, then the options twice: the first visit changes the difficulty and leaves with
# Escape, which must write a 144-byte wexla.dat; the second leaves with B on "おわり",
# which must write nothing. QUIT on the title must end the game with status 0.
# Usage: window_walkthrough.sh GAME-EXECUTABLE [SCREENSHOT-FOLDER]
set -euo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-}
[ -x "$game" ] || { echo "window walkthrough: no game at $1" >&2; exit 1; }
[ -n "$shots" ] && mkdir -p "$shots"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window walkthrough: $*" >&2
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"

# Run in an empty folder so that wexla.dat starts absent; the assets are found beside
# the executable.
(cd "$work" && exec env SDL_AUDIODRIVER=dummy "$game") >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name "^Morvane" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared within 20 s"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $*"; }

# One key held for a few frames, then a pause so the next press is a fresh edge.
press() {
  local key
  for key in "$@"; do
    xdotool keydown --window "$window" "$key"
    sleep 0.08
    xdotool keyup --window "$window" "$key"
    sleep 0.25
  done
}

shot() {
  [ -n "$shots" ] || return 0
  import -window "$window" "$shots/$1.png" 2>/dev/null || true
}

# Title -> exhibition (players 1, fighting, default rules) -> team edit: the four teams
# in order, then "はい".
shot title
press z
shot exhibition
press z z z z
shot team_edit
press z z z z z
shot team_edit_confirm
press z
alive "after confirming the lineups"
sleep 0.5
shot character_select
# Player 1 decides; the CPU players decide two seconds after the screen opened.
press z
sleep 2.5
alive "during the character select"
shot fighting_match
sleep 1
press Escape
sleep 1
alive "after Escape in the fighting match (is the fighting match built?)"
shot title_again

# Options: difficulty one up, leave with Escape: stored and written.
press Down z
shot options
press Right
shot options_changed
press Escape
sleep 0.5
alive "after leaving the options with Escape"
[ -f "$work/wexla.dat" ] || fail "Escape on the options wrote no wexla.dat"
size=$(stat -c %s "$work/wexla.dat")
[ "$size" -eq 144 ] || fail "wexla.dat is $size bytes, expected 144"

# Tag 41, difficulty 2 (one up from the default 1), window scale 2, CPU dialogue 1, no
# shadows, no damage numbers, four zero bytes, then the four default key maps.
expect=$(
  printf '29 00 02 00 02 00 01 00 00 00 00 00 00 00 00 00'
  for _ in 1 2 3 4; do
    printf ' 10 00 00 00 20 00 00 00 00 80 00 00 00 10 00 00'
    printf ' 08 00 00 00 01 00 00 00 04 00 00 00 02 00 00 00'
  done
)
actual=$(od -An -v -tx1 "$work/wexla.dat" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
if [ "$actual" != "$expect" ]; then
  fail "wexla.dat holds
  $actual
expected
  $expect"
fi
echo "Escape on the options wrote the 144-byte wexla.dat with difficulty 2"

# Options again: a change, then B (to "おわり") and B on it: nothing is written.
rm -f "$work/wexla.dat"
press Down z Right x x
sleep 0.5
alive "after leaving the options with B"
[ -e "$work/wexla.dat" ] && fail "B on おわり wrote wexla.dat"
echo "B on おわり wrote nothing"

# QUIT: up from EXHIBITION, then A.
press Up
shot quit
# The window may be gone before the key is let go.
xdotool keydown --window "$window" z
sleep 0.08
xdotool keyup --window "$window" z 2>/dev/null || true
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of QUIT"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status, expected 0"
echo "QUIT ended the game with status 0"
