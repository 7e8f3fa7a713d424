# The real-window harness, sourced by every case.
#
# Each case gets an X server of its own (Xvfb picks a free display), openbox
# on it, and a scratch folder. Everything started here is ended by its PID
# when the case ends, however it ends. The game's standard error is kept and
# searched for sanitizer reports.
#
# From CTest: PG_EXE (the built program), PG_GAME_DIR (its game folder),
# PGX (tests/x11/pgx.cpp), PGFRAMES (pgframes.cpp), PG_SUPP (LeakSanitizer suppressions).

set -Eeuo pipefail
# A command that stops a case without a word says where it stopped.
trap 'if [ "$BASH_SUBSHELL" -eq 0 ]; then log "stopped by a failing command, line $LINENO: $BASH_COMMAND" >&2; fi' ERR

: "${PG_EXE:?}" "${PG_GAME_DIR:?}" "${PGX:?}"
PGFRAMES=${PGFRAMES:-$(dirname "$PGX")/pgframes}

WORK=$(mktemp -d -p "${PG_TMP:-/tmp}" "x11-XXXXXX")
CASE=$(basename "${0%.sh}")
XVFB_PID=""
WM_PID=""
GAME_PID=""
declare -a PG_PIDS=()   # other programs a case started

# Sanitizer runtimes read these; a plain build ignores them.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:exitcode=86${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
if [ -n "${PG_SUPP:-}" ]; then
  export LSAN_OPTIONS="suppressions=$PG_SUPP:print_suppressions=0"
fi
# Private runtime folder (the single-instance lock lives there).
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

log() { printf '[%s %6.2fs] %s\n' "$CASE" "$(( $(date +%s%N) - T0 ))e-9" "$*"; }
T0=$(date +%s%N)

sanitizer_reports() {
  local f n=0
  for f in "$WORK"/*.err; do
    [ -e "$f" ] || continue
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$f"; then
      n=$((n + 1))
    fi
  done
  echo "$n"
}

show_err() {
  local f
  for f in "$WORK"/*.err; do
    [ -s "$f" ] || continue
    echo "---- $(basename "$f")"
    head -c 20000 "$f"
  done
}

fail() {
  log "FAIL: $*"
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    local shot="${PG_SHOTS:-/tmp}/pierglow-$CASE-fail.png"
    if import -window root "$shot" 2>/dev/null; then log "screen at failure: $shot"; fi
    "$PGX" list 2>/dev/null | sed 's/^/  window: /' || true
  fi
  show_err
  exit 1
}

stop_pid() { # pid: TERM, then KILL after a second
  local p=$1 i
  [ -n "$p" ] || return 0
  kill "$p" 2>/dev/null || return 0
  for i in $(seq 50); do
    kill -0 "$p" 2>/dev/null || break
    sleep 0.02
  done
  kill -KILL "$p" 2>/dev/null || true
  wait "$p" 2>/dev/null || true
}

cleanup() {
  local rc=$?
  set +e
  local p
  stop_pid "$GAME_PID"
  for p in "${PG_PIDS[@]}"; do stop_pid "$p"; done
  stop_pid "$WM_PID"
  stop_pid "$XVFB_PID"
  if [ "$rc" -eq 0 ] && [ "$(sanitizer_reports)" -ne 0 ]; then
    log "FAIL: sanitizer report"
    show_err
    rc=1
  fi
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

x_start() {
  local fifo="$WORK/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$fifo" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local num
  # Generous: a machine busy with a parallel sanitizer run starts slowly.
  if ! read -r -t 60 num <"$fifo"; then fail "Xvfb did not start"; fi
  export DISPLAY=":$num"
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  # openbox is up once it owns the root's supporting-check property; without
  # it no window gets the focus back, so do not go on without it.
  local i
  for i in $(seq 3000); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    [ "$i" -lt 3000 ] || fail "openbox did not start"
    sleep 0.02
  done
  log "X server $DISPLAY with openbox"
}

# game_start [DIR] [VAR=VALUE...]: runs the program from DIR (the game folder
# by default) as a player would, with extra environment.
game_start() {
  local dir=${1:-$PG_GAME_DIR}
  shift || true
  local n=0
  while [ -e "$WORK/game$n.err" ]; do n=$((n + 1)); done
  (cd "$dir" && exec env "$@" "${GAME_EXE:-$PG_EXE}") >"$WORK/game$n.out" 2>"$WORK/game$n.err" &
  GAME_PID=$!
  GAME_ERR="$WORK/game$n.err"
}

# game_wait_exit SECONDS: the program ends on its own, with status 0.
game_wait_exit() {
  local limit=$1 i
  for i in $(seq $((limit * 50))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.02
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "the program is still running after ${limit}s"; fi
  local rc=0
  wait "$GAME_PID" || rc=$?
  GAME_PID=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
}

# wait_win [pgx filters] [--timeout MS]: sets WIN WX WY WW WH WNAME.
wait_win() {
  local line
  line=$("$PGX" wait "$@") || return 1
  read -r WIN _ WX WY WW WH WNAME <<<"$line"
}
must_win() { wait_win "$@" || fail "no window: $*"; }
must_gone() { "$PGX" wait --gone "$@" || fail "window still there: $*"; }

# The game window and its client area (below the menu bar).
main_win() {
  must_win --name PIERGLOW --pid "$GAME_PID" --timeout "${1:-15000}"
  MAIN=$WIN
  CX=$WX
  CY=$((WY + WH - 409))
  [ "$WW" -eq 584 ] || fail "game window is ${WW}x$WH"
}

# The frameless title window over it.
title_win() { must_win --pid "$GAME_PID" --size 318x231 --timeout "${1:-10000}"; TITLE=$WIN; focus_on "$TITLE"; }
# close_title: the title window that title_win found, dismissed with Enter.
close_title() { keys Return; must_gone --id "$TITLE" --timeout 5000; }

# focus_on WINDOW: keys go to that window from now on. A loaded machine can
# leave the window manager a little behind; ask it once more if so.
focus_on() {
  local i
  for i in $(seq 150); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    if [ "$i" -eq 25 ]; then xdotool windowactivate "$1" 2>/dev/null || true; fi
    sleep 0.02
  done
  log "note: window $1 did not take the focus"
}

# menu LETTER ITEM: opens a menu of the game window by its access key and
# chooses an item by its letter, once the menu is seen open.
menu() {
  local try i
  for try in 1 2 3; do
    focus_on "$MAIN"
    keys "alt+$1"
    for i in $(seq 50); do
      if "$PGX" list | awk -v p="$GAME_PID" -v m="$MAIN" '$2 == p && $1 != m' | grep -q .; then
        keys "$2"
        return 0
      fi
      sleep 0.02
    done
  done
  fail "menu alt+$1 did not open"
}

# Input, in root coordinates unless named client (c_*).
press_at() { xdotool mousemove "$1" "$2" mousedown "${3:-1}" mouseup "${3:-1}"; }
c_press() { press_at $((CX + $1)) $((CY + $2)) "${3:-1}"; }
c_move() { xdotool mousemove $((CX + $1)) $((CY + $2)); }
keys() { xdotool key --delay 15 "$@"; }
type_text() { xdotool type --delay 15 "$1"; }

# sig X Y W H: a checksum of that part of the screen.
sig() { "$PGX" sig "$@"; }
c_sig() { sig $((CX + $1)) $((CY + $2)) "$3" "$4"; }

# wait_sig_change MS X Y W H OLD: until the region's checksum differs from OLD.
wait_sig_change() {
  local ms=$1 end
  end=$(( $(date +%s%N) / 1000000 + ms ))
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    [ "$(sig "$2" "$3" "$4" "$5")" != "$6" ] && return 0
    sleep 0.02
  done
  return 1
}

# Nine windows, client coordinates of their top-left corners.
HOLES=("104 96" "176 96" "248 96" "320 96" "392 96" "104 240" "176 240" "328 240" "400 240")
# Item icons 60x48 at y=312.
ICONS=(96 168 320 392)
GATE="240 224"

# message_close KEY...: a "Message" window is there; the keys close it.
message_close() {
  must_win --name Message --pid "$GAME_PID" --timeout "${MSG_TIMEOUT:-10000}"
  local id=$WIN
  focus_on "$id"
  keys "$@"
  "$PGX" wait --gone --id "$id" --timeout 5000 || fail "message did not close on $*"
}

# Runs the round start: gate, then the three opening lines. A loaded
# machine's window manager can swallow the first press on a window that has
# just become active: press again then.
round_start() {
  local try
  for try in 1 2 3; do
    c_press $((240 + 32)) $((224 + 47))
    "$PGX" wait --name Message --pid "$GAME_PID" --timeout 4000 >/dev/null && break
    [ "$try" -lt 3 ] || fail "the gate opened no line"
  done
  message_close Return
  message_close a
  message_close space
  log "round started"
}

# closing_lines: the round's closing lines, each closed by Return, up to the
# result window; sets lines, and WIN to the result window.
closing_lines() {
  local id
  lines=0
  while :; do
    next_modal 10000
    [ "$MODAL" = result ] && break
    lines=$((lines + 1))
    [ "$lines" -le 2 ] || fail "more than two closing lines"
    id=$WIN
    focus_on "$id"
    keys Return
    must_gone --id "$id" --timeout 5000
  done
}

# A game folder of our own: the program in pierglow/, the tune and help
# beside it as the built game folder has them, unless a case changes that.
make_game_dir() {
  local d="$WORK/game"
  mkdir -p "$d/pierglow"
  # A copy, not a symlink: the program finds its help by its real folder.
  ln "$PG_EXE" "$d/pierglow/pierglow" 2>/dev/null || cp "$PG_EXE" "$d/pierglow/pierglow"
  if [ -e "$(dirname "$PG_EXE")/pierglow-help" ]; then
    ln "$(dirname "$PG_EXE")/pierglow-help" "$d/pierglow/" 2>/dev/null || cp "$(dirname "$PG_EXE")/pierglow-help" "$d/pierglow/"
  fi
  [ -e "$PG_GAME_DIR/m01.mid" ] && cp "$PG_GAME_DIR/m01.mid" "$d/"
  [ -e "$PG_GAME_DIR/pierglow.hlp" ] && cp "$PG_GAME_DIR/pierglow.hlp" "$d/"
  GAME_DIR=$d
  GAME_EXE=$d/pierglow/pierglow
}

# centred TOLERANCE: the window last waited for is centred on the screen.
centred() {
  local dx=$(( WX + WW / 2 - 512 )) dy=$(( WY + WH / 2 - 384 ))
  [ "${dx#-}" -le "$1" ] && [ "${dy#-}" -le "$1" ] || fail "window '$WNAME' ${WW}x$WH at $WX,$WY is not centred"
}

# The exit item: ゲーム(&G), 終了(&X).
menu_exit() { menu g x; }

# Icon regions as one checksum per icon.
icon_sigs() { local x; for x in "${ICONS[@]}"; do c_sig "$x" 312 60 48; done; }

# hole_sigs: the nine windows' checksums, one line.
hole_sigs() {
  local h args=()
  for h in "${HOLES[@]}"; do
    read -r x y <<<"$h"
    args+=($((CX + x)) $((CY + y)) 48 48)
  done
  "$PGX" sig "${args[@]}" | tr '\n' ' '
}

# empty_holes: waits until the nine windows show the same picture (the empty
# frame, once a closed window above has been repainted); sets EMPTY.
empty_holes() {
  local i s
  for i in $(seq 150); do
    read -r -a s <<<"$(hole_sigs)"
    if [ "$(printf '%s\n' "${s[@]}" | sort -u | wc -l)" -eq 1 ]; then EMPTY=${s[0]}; return 0; fi
    sleep 0.02
  done
  fail "the nine windows are not all empty"
}

# next_modal MS: waits for the game's next message or result window; sets
# MODAL to "message" or "result" (and WIN...), or fails.
next_modal() {
  local end=$(( $(date +%s%N) / 1000000 + $1 )) line
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    line=$("$PGX" list | awk -v p="$GAME_PID" '$2 == p && $7 == "Message" && !n++') || true
    if [ -n "$line" ]; then MODAL=message; read -r WIN _ WX WY WW WH WNAME <<<"$line"; return 0; fi
    line=$("$PGX" list | awk -v p="$GAME_PID" '$2 == p && $5 == 262 && $6 == 205 && !n++') || true
    if [ -n "$line" ]; then MODAL=result; read -r WIN _ WX WY WW WH WNAME <<<"$line"; return 0; fi
    sleep 0.02
  done
  fail "no message or result window within $1 ms"
}
