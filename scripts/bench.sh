#!/usr/bin/env bash
# Figures, not pass or fail: the game beside a minimal Qt Widgets program of
# the same shape (bench/reference.cpp), measured in one run, each figure with
# the reference's, the ratio and the goal where there is one.
#
#   scripts/bench.sh [build-dir]
#     RUNS=3 TICK_RUNS=2 ROUND_S=8 IDLE_S=5 by default (about 9 minutes)
#
# How it measures:
# - Everything runs on a private Xvfb with openbox.
# - Launch figures: from fork to the X event that made the window viewable
#   (tests/x11/pgx), for the game window and, in another launch, the title.
# - CPU, wake-ups (context switches, voluntary or not) and threads: every
#   thread of the process, those born or ended within the span included
#   (bench/sample.cpp), over spans of ROUND_S or IDLE_S seconds.
# - Rounds are played twice over: with no audio device (a driver that exists
#   nowhere) and on a stand-in device, SDL's disk driver writing to /dev/null
#   and paced in real time at its buffer period, so the synthesiser's work
#   counts. The idle game is measured before its first round and after a
#   round that had music.
# - Tick periods: stamped into memory by the game's own window driven in
#   process (bench/ticks.cpp) and by the reference, as many periods each.
# - Rates are the median of the runs; worst cases are the maximum over all
#   samples of all runs, with the number of samples.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-3}
TICK_RUNS=${TICK_RUNS:-2}
IDLE_S=${IDLE_S:-5}
ROUND_S=${ROUND_S:-8}

game="$build/pierglow/pierglow"
ref="$build/bench/pg_bench_reference"
pgx="$build/tests/x11/pgx"
sampler="$build/bench/pg_bench_sample"
ticks="$build/bench/pg_bench_ticks"
help_bench="$build/bench/pg_bench_help"
latency="$build/audio/bench_audio_latency"
[ -x "$latency" ] || latency=$(find "$build" -name bench_audio_latency -type f -perm -u+x 2>/dev/null | head -1)
for f in "$game" "$ref" "$pgx" "$sampler"; do
  [ -x "$f" ] || { echo "bench: $f is missing; build first" >&2; exit 1; }
done

# The two audio set-ups of the game's rounds.
no_device=(env SDL_AUDIODRIVER=pg-bench-no-such-driver)
stand_in=(env -u SDL_DISKAUDIODELAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null)

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
xvfb=""
wm=""
cleanup() {
  set +e
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null
  done
  for p in "$wm" "$xvfb"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/displayfd" 2>/dev/null &
xvfb=$!
read -r -t 10 num <"$work/displayfd"
export DISPLAY=":$num"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 250); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.02
done

# Figures: one file per figure and side, one sample a line.
add() { echo "$3" >>"$work/fig.$1.$2"; }
# sample KEY WHO PID SECONDS: CPU %, wake-ups/s and the most threads.
sample() {
  local c w t
  read -r c w t <<<"$("$sampler" "$3" "$4")" || return 1
  add "$1_cpu" "$2" "$c"; add "$1_wake" "$2" "$w"; add "$1_threads" "$2" "$t"
}
peak_kb() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }

# A process launched by pgx is not our child: wait for it by polling.
stop_foreign() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.02; done
  kill -KILL "$1" 2>/dev/null || true
}
wait_gone() { "$pgx" wait --gone --id "$1" --timeout 5000; }
# Keys go to the window that has the focus: make sure it is this one.
focus_on() {
  local i
  for i in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    [ "$i" -eq 10 ] && xdotool windowactivate "$1" 2>/dev/null
    sleep 0.02
  done
  return 0
}
close_message() { # pid [timeout ms]
  local line
  line=$("$pgx" wait --name Message --pid "$1" --timeout "${2:-10000}") || return 1
  focus_on "${line%% *}"
  xdotool key Return
  wait_gone "${line%% *}"
}
# The round's end: its closing lines, then the result window (no caption,
# a 262 x 205 client area), closed by its button.
close_round_end() { # pid
  local line id x y w h
  close_message "$1" 45000 || return 1
  for _ in $(seq 500); do
    line=$("$pgx" list | awk -v p="$1" '$2 == p && $7 != "PIERGLOW" && !n++')
    if [ -z "$line" ]; then sleep 0.02; continue; fi
    read -r id _ x y w h _ <<<"$line"
    if [ "$w" = 262 ] && [ "$h" = 205 ]; then
      xdotool mousemove $((x + 212)) $((y + 188)) mousedown 1 mouseup 1
      wait_gone "$id"
      return
    fi
    focus_on "$id"
    xdotool key Return
    wait_gone "$id"
  done
  return 1
}

# One launch of the game into a round and out by the exit item.
#   game_run KIND: music    stand-in device, launch to the game window,
#                           idle before the round, a whole round, idle after
#                  quiet    no device, launch to the title, a 100 ms round
#                  fast     no device, launch to the game window, the
#                           fast-tick code, a 10 ms round
game_run() {
  local kind=$1 audio filter code="" line pid ms
  case $kind in
  music) audio=("${stand_in[@]}"); filter=(--name PIERGLOW) ;;
  quiet) audio=("${no_device[@]}"); filter=(--size 318x231) ;;
  fast) audio=("${no_device[@]}"); filter=(--name PIERGLOW); code=velocityburst ;;
  esac
  line=$(cd "$build" && "$pgx" launch "${filter[@]}" --timeout 20000 -- "${audio[@]}" "$game") || return 1
  read -r pid ms <<<"$line"
  # env execs the game: the pid is the game's.
  pids+=("$pid")
  if [ "$kind" = quiet ]; then add launch_title game "$ms"; else add launch_main game "$ms"; fi
  local title
  title=$("$pgx" wait --pid "$pid" --size 318x231 --timeout 10000) || { stop_foreign "$pid"; return 1; }
  focus_on "${title%% *}"
  [ -n "$code" ] && xdotool type --delay 10 "$code"
  xdotool key Return
  wait_gone "${title%% *}"
  local main cx cy mh
  main=$("$pgx" wait --name PIERGLOW --pid "$pid" --timeout 5000)
  read -r _ _ cx cy _ mh _ <<<"$main"
  cy=$((cy + mh - 409))
  # Park the pointer on the background, away from everything that reacts.
  xdotool mousemove $((cx + 20)) $((cy + 20))
  if [ "$kind" = music ]; then
    sleep 1
    sample idle_before game "$pid" "$IDLE_S"
    add peak game "$(peak_kb "$pid")"
  fi
  xdotool mousemove $((cx + 272)) $((cy + 271)) mousedown 1 mouseup 1
  close_message "$pid" && close_message "$pid" && close_message "$pid" || { stop_foreign "$pid"; return 1; }
  xdotool mousemove $((cx + 20)) $((cy + 20))
  sleep 0.5
  sample "round_$kind" game "$pid" "$ROUND_S"
  if [ "$kind" = music ]; then
    close_round_end "$pid" || { stop_foreign "$pid"; return 1; }
    xdotool mousemove $((cx + 20)) $((cy + 20))
    sleep 1
    sample idle_after game "$pid" "$IDLE_S"
  fi
  # ゲーム(G) > 終了(X)
  xdotool key alt+g
  sleep 0.2
  xdotool key x
  for _ in $(seq 250); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  stop_foreign "$pid"
}

# The reference: idle with no timer, then its 100 ms and 10 ms timers.
ref_run() {
  local line pid ms iv
  for iv in 0 100 10; do
    line=$("$pgx" launch --name "PIERGLOW reference" --timeout 20000 -- "$ref" --interval "$iv") || return 1
    read -r pid ms <<<"$line"
    pids+=("$pid")
    add launch_main ref "$ms"
    if [ "$iv" = 0 ]; then
      sleep 1
      sample idle ref "$pid" "$IDLE_S"
      add peak ref "$(peak_kb "$pid")"
    else
      sleep 0.5
      sample "round$iv" ref "$pid" "$ROUND_S"
    fi
    stop_foreign "$pid"
  done
}

# Tick periods: the game's window in process, then the reference for as
# many periods at each interval.
tick_run() {
  local n
  (cd "$build" && timeout 200 "${no_device[@]}" "$ticks") >"$work/ticks" 2>"$work/ticks.err" \
    || { grep -h 'pg_bench_ticks' "$work/ticks.err" >&2; return 1; }
  for iv in 100 10; do
    awk -v k="period$iv" '$1 == k {print $2}' "$work/ticks" >>"$work/fig.tick$iv.game"
    awk -v k="late$iv" '$1 == k {print $2}' "$work/ticks" >>"$work/fig.late$iv.game"
    n=$(awk -v k="period$iv" '$1 == k' "$work/ticks" | wc -l)
    [ "$n" -gt 0 ] || continue
    timeout 200 "$ref" --interval "$iv" --ticks "$n" | awk '$1 == "period" {print $2}' >>"$work/fig.tick$iv.ref"
  done
}

started=$(date +%s)
echo "bench: $RUNS runs on $DISPLAY (idle ${IDLE_S}s, round ${ROUND_S}s per sample), $TICK_RUNS tick runs" >&2
for i in $(seq "$RUNS"); do
  echo "bench: run $i" >&2
  ref_run || echo "bench: reference run $i failed" >&2
  for kind in music quiet fast; do
    game_run "$kind" || echo "bench: game run $i ($kind) failed" >&2
  done
  if [ -x "$ticks" ] && [ "$i" -le "$TICK_RUNS" ]; then
    tick_run || echo "bench: tick run $i failed" >&2
  fi
  if [ -n "$latency" ]; then
    # "... (N plays): mean A  min B  median M  p95 P  max X", one line per run.
    "${stand_in[@]}" "$latency" 2>/dev/null >"$work/latency" || true
    awk '/plays\)/ {for (i = 1; i < NF; i++) if ($i == "median") print $(i + 1)}' "$work/latency" >>"$work/fig.hit_median.game"
    awk '/plays\)/ {for (i = 1; i < NF; i++) if ($i == "max") print $(i + 1)}' "$work/latency" >>"$work/fig.hit_max.game"
    sed -n 's/.*(\([0-9]*\) plays).*/\1/p' "$work/latency" >>"$work/fig.hit_n.game"
    drv=$(awk -F'[:,]' '/^driver/ {gsub(/ /, "", $2); print $2}' "$work/latency")
  fi
done

# stat KEY WHO WHAT: median | mean | p99 | max | n | sum of the samples.
stat() {
  local f="$work/fig.$1.$2"
  [ -s "$f" ] || { echo "n/a"; return; }
  sort -g "$f" | awk -v what="$3" '
    {v[NR] = $1; s += $1}
    END {
      if (what == "n") print NR
      else if (what == "sum") print s
      else if (what == "mean") printf "%.2f\n", s / NR
      else if (what == "max") print v[NR]
      else if (what == "p99") { i = int(NR * 0.99); if (i < 1) i = 1; if (i > NR) i = NR; print v[i] }
      else if (NR % 2) print v[(NR + 1) / 2]
      else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
    }'
}
fmt() { # value [divisor] [decimals]
  [ "$1" = n/a ] && { echo n/a; return; }
  awk -v v="$1" -v s="${2:-1}" -v d="${3:-1}" 'BEGIN {printf "%.*f\n", d, v / s}'
}
ratio() {
  awk -v g="$1" -v r="$2" 'BEGIN {
    if (r == "") print ""; else if (g == "n/a" || r == "n/a") print "n/a"
    else if (r + 0 == 0) print "-"; else printf "%.2f\n", g / r }'
}
# row DECIMALS LABEL GAME REF GOAL N: the ratio from the figures as printed.
row() {
  local g r
  g=$(fmt "$3" 1 "$1")
  r=""
  [ -n "$4" ] && r=$(fmt "$4" 1 "$1")
  printf '| %-62s | %9s | %9s | %6s | %-7s | %-12s |\n' "$2" "$g" "$r" "$(ratio "$g" "$r")" "${5:-}" "${6:-}"
}
rule() {
  printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 64))" "$(printf -- '-%.0s' $(seq 11))" \
    "$(printf -- '-%.0s' $(seq 11))" "$(printf -- '-%.0s' $(seq 8))" "$(printf -- '-%.0s' $(seq 9))" \
    "$(printf -- '-%.0s' $(seq 14))"
}
samples() { echo "$(stat "$1" game n) / $(stat "$1" ref n)"; }

echo
echo "PIERGLOW beside the reference, $RUNS runs; rates are medians of the runs, worst cases the maximum of all samples"
echo "(n: samples, game / reference; stand-in device: SDL's disk driver into /dev/null, paced at its buffer period)"
echo
printf '| %-62s | %9s | %9s | %6s | %-7s | %-12s |\n' figure PIERGLOW reference ratio goal n
rule
row 1 "launch to game window mapped, median (ms)" "$(stat launch_main game median)" "$(stat launch_main ref median)" "<= 1.2" "$(samples launch_main)"
row 1 "launch to game window mapped, max (ms)" "$(stat launch_main game max)" "$(stat launch_main ref max)" "" "$(samples launch_main)"
row 1 "launch to title window mapped, median (ms; ref: its window)" "$(stat launch_title game median)" "$(stat launch_main ref median)" "<= 1.35" "$(stat launch_title game n) / $(stat launch_main ref n)"
row 1 "launch to title window mapped, max (ms; ref: its window)" "$(stat launch_title game max)" "$(stat launch_main ref max)" "" "$(stat launch_title game n) / $(stat launch_main ref n)"
row 1 "peak memory before the first round (MB; ref: idle)" "$(fmt "$(stat peak game median)" 1024)" "$(fmt "$(stat peak ref median)" 1024)" "<= 1.25" "$(samples peak)"
row 1 "wake-ups/s during a round, 100 ms tick, no audio device" "$(stat round_quiet_wake game median)" "$(stat round100_wake ref median)" "<= 1.5" "$(stat round_quiet_wake game n) / $(stat round100_wake ref n)"
row 1 "wake-ups/s during a round, 10 ms tick, no audio device" "$(stat round_fast_wake game median)" "$(stat round10_wake ref median)" "" "$(stat round_fast_wake game n) / $(stat round10_wake ref n)"
row 1 "wake-ups/s during a round with music, stand-in device" "$(stat round_music_wake game median)" "$(stat round100_wake ref median)" "" "$(stat round_music_wake game n) / $(stat round100_wake ref n)"
row 1 "wake-ups/s idle before the first round (ref: no timer)" "$(stat idle_before_wake game median)" "$(stat idle_wake ref median)" "" "$(stat idle_before_wake game n) / $(stat idle_wake ref n)"
row 1 "wake-ups/s idle after a round that had music (ref: no timer)" "$(stat idle_after_wake game median)" "$(stat idle_wake ref median)" "0" "$(stat idle_after_wake game n) / $(stat idle_wake ref n)"
row 2 "CPU % during a round with music, stand-in device" "$(stat round_music_cpu game median)" "$(stat round100_cpu ref median)" "" "$(stat round_music_cpu game n) / $(stat round100_cpu ref n)"
row 2 "CPU % during a round, 100 ms tick, no audio device" "$(stat round_quiet_cpu game median)" "$(stat round100_cpu ref median)" "" "$(stat round_quiet_cpu game n) / $(stat round100_cpu ref n)"
row 2 "CPU % during a round, 10 ms tick, no audio device" "$(stat round_fast_cpu game median)" "$(stat round10_cpu ref median)" "" "$(stat round_fast_cpu game n) / $(stat round10_cpu ref n)"
row 2 "CPU % idle before the first round" "$(stat idle_before_cpu game median)" "$(stat idle_cpu ref median)" "" "$(stat idle_before_cpu game n) / $(stat idle_cpu ref n)"
row 2 "CPU % idle after a round that had music" "$(stat idle_after_cpu game median)" "$(stat idle_cpu ref median)" "" "$(stat idle_after_cpu game n) / $(stat idle_cpu ref n)"
row 0 "threads during a round with music, most" "$(stat round_music_threads game max)" "$(stat round100_threads ref max)" "" "$(stat round_music_threads game n) / $(stat round100_threads ref n)"
row 0 "threads during a round, no audio device, most" "$(stat round_quiet_threads game max)" "$(stat round100_threads ref max)" "" "$(stat round_quiet_threads game n) / $(stat round100_threads ref n)"
row 0 "threads idle after a round that had music, most" "$(stat idle_after_threads game max)" "$(stat idle_threads ref max)" "" "$(stat idle_after_threads game n) / $(stat idle_threads ref n)"
for iv in 100 10; do
  row 2 "tick period at $iv ms: mean (ms)" "$(stat tick$iv game mean)" "$(stat tick$iv ref mean)" "" "$(samples tick$iv)"
  row 2 "tick period at $iv ms: p99 (ms)" "$(stat tick$iv game p99)" "$(stat tick$iv ref p99)" "" "$(samples tick$iv)"
  row 2 "tick period at $iv ms: max (ms)" "$(stat tick$iv game max)" "$(stat tick$iv ref max)" "" "$(samples tick$iv)"
done
row 1 "round end after EndTime, 100 ms tick, max (ms)" "$(stat late100 game max)" "" "" "$(stat late100 game n)"
row 1 "round end after EndTime, 10 ms tick, max (ms)" "$(stat late10 game max)" "" "" "$(stat late10 game n)"
row 1 "hit sound: play to its first buffer, median of runs (ms)" "$(stat hit_median game median)" "" "" "$(stat hit_n game sum)"
row 1 "hit sound: play to its first buffer, max (ms)" "$(stat hit_max game max)" "" "" "$(stat hit_n game sum)"
if [ -n "${drv:-}" ]; then echo "(hit sound through SDL's $drv driver)"; fi

music_cost=$(find "$build" -name bench_music_cost -type f -perm -u+x 2>/dev/null | head -1)
if [ -n "$music_cost" ] && [ -e "$build/m01.mid" ]; then
  echo
  echo "## The tune: our music device beside the synthesiser by itself ($music_cost)"
  echo
  timeout 120 "$music_cost" "$build/m01.mid" 10 || echo "bench: $music_cost failed ($?)" >&2
fi

if [ -x "$help_bench" ]; then
  echo
  echo "## Help window ($help_bench)"
  echo
  timeout 300 "$help_bench" || echo "bench: $help_bench failed ($?)" >&2
fi
echo >&2
echo "bench: $(($(date +%s) - started)) s" >&2
