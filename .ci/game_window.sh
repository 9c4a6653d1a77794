# Shared by the real-window tests: start Xvfb, start the game in an empty folder (so no
# wexla.dat from an earlier run changes anything; the assets are found beside the
# executable) with SDL's dummy audio, and find its window. Sourced, not run.
# Needs: $game (the executable) and $test_name (for messages); $hold_at_start, when
# set, names keys held down on the X server before the game starts. Sets: $work,
# $window, $game_pid; fail MESSAGE ends the test showing the game's output.
#
# Nothing here waits a fixed time for the game: it waits for the window to be mapped
# and for the game to draw frames. The game logs one "frame" line per drawn frame
# (MORVANE_FRAME_LOG), so a key is held until the game has sampled it and let go
# until it has seen that, however slowly a busy machine runs it.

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
  echo "$test_name: $*" >&2
  if [ -s "$work/game.log" ]; then
    grep -v '^frame ' "$work/game.log" | sed 's/^/  game: /' >&2 || true
  fi
  exit 1
}

# A server that resets when its last client leaves (between two xdotool calls, before
# the game has connected) may refuse or drop the next one: -noreset.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"

if [ -n "${hold_at_start:-}" ]; then
  # shellcheck disable=SC2086
  xdotool keydown $hold_at_start || fail "cannot hold $hold_at_start down"
fi

(cd "$work" && exec env SDL_AUDIODRIVER=dummy MORVANE_FRAME_LOG=1 "$game") >"$work/game.log" 2>&1 &
game_pid=$!

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $*"; }

# frames: how many frames the game has drawn so far.
frames() { grep -c '^frame ' "$work/game.log" 2>/dev/null || true; }

# wait_frames N WHAT: until the game has drawn N frames more. Fails when it ends, or
# when it draws none for 60 s.
wait_frames() {
  local want=$(( $(frames) + $1 )) now last=-1 still_since=$SECONDS
  while :; do
    now=$(frames)
    (( now >= want )) && return 0
    alive "$2"
    if (( now != last )); then
      last=$now
      still_since=$SECONDS
    fi
    (( SECONDS - still_since < 60 )) || fail "the game drew no frame for 60 s $2"
    sleep 0.02
  done
}

# Mapped (xdotool finds only viewable windows), then drawing.
window=""
started_at=$SECONDS
while (( SECONDS - started_at < 120 )); do
  window=$(xdotool search --onlyvisible --name "^Morvane" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared within 120 s"
wait_frames 1 "before its first frame"
# Frames go straight to the window surface here, not through SDL's renderer; the game
# says which at start, unless a path was forced.
if [ -z "${MORVANE_PRESENT:-}" ]; then
  grep -q "frames go to the window surface" "$work/game.log" ||
    fail "the game does not present to the window surface"
fi

# focus_window: the window takes the keyboard focus (there is no window manager to give
# it), checked, so keys sent to it are not lost.
focus_window() {
  local focused=""
  for _ in $(seq 20); do
    timeout 5 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    focused=$(xdotool getwindowfocus 2>/dev/null || true)
    [ "$focused" = "$window" ] && { wait_frames 10 "after the window took the focus"; return 0; }
    alive "while giving its window the focus"
    sleep 0.1
  done
  fail "the window did not take the keyboard focus (focus on ${focused:-nothing})"
}

# press KEY...: each key held until the game has drawn a few frames with it down, then
# let go for long enough that the next press is a fresh edge.
press() {
  local key
  for key in "$@"; do
    xdotool keydown --window "$window" "$key" 2>/dev/null || { alive "pressing $key"; fail "cannot press $key"; }
    wait_frames 5 "while $key was held"
    xdotool keyup --window "$window" "$key" 2>/dev/null || { alive "letting go of $key"; fail "cannot let go of $key"; }
    wait_frames 15 "after $key"
  done
}

# wait_seconds S WHAT: S seconds of the game's own time (60 frames each).
wait_seconds() { wait_frames $(( $1 * 60 )) "$2"; }

# expect_exit_zero WHAT: wait up to 30 s for the game to end after WHAT, status 0.
expect_exit_zero() {
  local since=$SECONDS
  while (( SECONDS - since < 30 )); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 30 s of $1"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status after $1, expected 0"
}

# press_to_end KEY WHAT: a press that ends the game. No release goes to a window that
# may be gone: the walk waits for the exit, then lets the key go on the server itself,
# so no key stays down for a later game on it.
press_to_end() {
  xdotool keydown --window "$window" "$1" 2>/dev/null || { alive "pressing $1"; fail "cannot press $1"; }
  expect_exit_zero "$2"
  xdotool keyup "$1" 2>/dev/null || true
}
