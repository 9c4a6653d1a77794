# Shared by the real-window tests: start Xvfb, start the game in an empty folder (so no
# wexla.dat from an earlier run changes anything; the assets are found beside the
# executable) with SDL's dummy audio, and find its window. Sourced, not run.
# Needs: $game (the executable) and $test_name (for messages). Sets: $work, $window,
# $game_pid; fail MESSAGE ends the test showing the game's output.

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
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"

(cd "$work" && exec env SDL_AUDIODRIVER=dummy "$game") >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name "^Morvane" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared within 60 s"
# Frames go straight to the window surface here, not through SDL's renderer; the game
# says which at start, unless a path was forced.
if [ -z "${MORVANE_PRESENT:-}" ]; then
  grep -q "frames go to the window surface" "$work/game.log" ||
    fail "the game does not present to the window surface"
fi

# expect_exit_zero WHAT: wait up to 10 s for the game to end after WHAT, status 0.
expect_exit_zero() {
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of $1"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status after $1, expected 0"
}
