#!/usr/bin/env bash
# Figures, not pass or fail: the game beside a minimal Qt Widgets program of
# the same shape (bench/reference.cpp), each figure the median of several runs.
#
#   scripts/bench.sh [build-dir]     RUNS=5 TICK_RUNS=3 ROUND_S=8 IDLE_S=5 by default
# (a tick run plays two whole rounds of 30 s)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-5}
TICK_RUNS=${TICK_RUNS:-3}
IDLE_S=${IDLE_S:-5}
ROUND_S=${ROUND_S:-8}

game="$build/pierglow/pierglow"
ref="$build/bench/pg_bench_reference"
pgx="$build/tests/x11/pgx"
ticks="$build/bench/pg_bench_ticks"
latency="$build/audio/bench_audio_latency"
[ -x "$latency" ] || latency=$(find "$build" -name bench_audio_latency -type f -perm -u+x 2>/dev/null | head -1)
for f in "$game" "$ref" "$pgx"; do
  [ -x "$f" ] || { echo "bench: $f is missing; build first" >&2; exit 1; }
done

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
xvfb=""
wm=""
cleanup() {
  set +e
  local p
  for p in "${pids[@]}" "$wm" "$xvfb"; do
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

# CPU time (ns) and context switches (wake-ups) of every thread of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null \
    | awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}
peak_kb() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }

# sample PID SECONDS: prints "cpu% wakeups/s" over that span.
sample() {
  local c0 w0 t0 c1 w1 t1
  c0=$(cpu_ns "$1"); w0=$(wakeups "$1"); t0=$(date +%s%N)
  sleep "$2"
  c1=$(cpu_ns "$1"); w1=$(wakeups "$1"); t1=$(date +%s%N)
  awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v t="$((t1 - t0))" \
    'BEGIN {printf "%.2f %.1f\n", 100 * c / t, w * 1e9 / t}'
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A fig # fig[name,who] holds one figure per line, one line per run
add() { fig[$1,$2]+="$3"$'\n'; }

stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }
# A process launched by pgx is not our child: wait for it by polling.
stop_foreign() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.02; done
  kill -KILL "$1" 2>/dev/null || true
}

wait_gone() { "$pgx" wait --gone --id "$1" --timeout 5000; }
close_message() {
  local line
  line=$("$pgx" wait --name Message --pid "$1" --timeout 10000) || return 1
  xdotool key Return
  wait_gone "${line%% *}"
}

# The game: launch to mapped, title closed (with a code), idle, then one
# round measured and left by the exit item.
game_run() { # code
  local code=$1 line pid ms
  line=$(cd "$build" && "$pgx" launch --name PIERGLOW --timeout 20000 -- "$game") || return 1
  read -r pid ms <<<"$line"
  pids+=("$pid")
  [ -z "$code" ] && add launch game "$ms"
  local title
  title=$("$pgx" wait --pid "$pid" --size 318x231 --timeout 10000) || { stop_foreign "$pid"; return 1; }
  [ -n "$code" ] && xdotool type --delay 10 "$code"
  xdotool key Return
  wait_gone "${title%% *}"
  local main cx cy
  main=$("$pgx" wait --name PIERGLOW --pid "$pid" --timeout 5000)
  read -r _ _ cx cy _ mh _ <<<"$main"
  cy=$((cy + mh - 409))
  # Park the pointer on the background, away from everything that reacts.
  xdotool mousemove $((cx + 20)) $((cy + 20))
  if [ -z "$code" ]; then
    sleep 1
    read -r c w <<<"$(sample "$pid" "$IDLE_S")"
    add idle_cpu game "$c"; add idle_wake game "$w"
  fi
  xdotool mousemove $((cx + 272)) $((cy + 271)) mousedown 1 mouseup 1
  close_message "$pid" && close_message "$pid" && close_message "$pid" || { stop_foreign "$pid"; return 1; }
  xdotool mousemove $((cx + 20)) $((cy + 20))
  sleep 0.5
  read -r c w <<<"$(sample "$pid" "$ROUND_S")"
  local tag=round100
  [ -n "$code" ] && tag=round10
  add "${tag}_cpu" game "$c"; add "${tag}_wake" game "$w"
  [ -z "$code" ] && add peak game "$(peak_kb "$pid")"
  # ゲーム(G) > 終了(X)
  xdotool key alt+g
  sleep 0.2
  xdotool key x
  for _ in $(seq 250); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  stop_foreign "$pid"
}

ref_run() {
  local line pid ms c w
  line=$("$pgx" launch --name "PIERGLOW reference" --timeout 20000 -- "$ref" --interval 0) || return 1
  read -r pid ms <<<"$line"
  add launch ref "$ms"
  sleep 1
  read -r c w <<<"$(sample "$pid" "$IDLE_S")"
  add idle_cpu ref "$c"; add idle_wake ref "$w"
  add peak ref "$(peak_kb "$pid")"
  stop_foreign "$pid"
  for iv in 100 10; do
    line=$("$pgx" launch --name "PIERGLOW reference" --timeout 20000 -- "$ref" --interval "$iv") || return 1
    read -r pid ms <<<"$line"
    sleep 0.5
    read -r c w <<<"$(sample "$pid" "$ROUND_S")"
    add "round${iv}_cpu" ref "$c"; add "round${iv}_wake" ref "$w"
    stop_foreign "$pid"
  done
  for iv in 100 10; do
    read -r mean p99 max <<<"$("$ref" --interval "$iv" --ticks-for "$ROUND_S")"
    add "tick${iv}_mean" ref "$mean"; add "tick${iv}_p99" ref "$p99"; add "tick${iv}_max" ref "$max"
  done
}

echo "bench: $RUNS runs each on $DISPLAY (idle ${IDLE_S}s, round ${ROUND_S}s per sample)" >&2
for i in $(seq "$RUNS"); do
  echo "bench: run $i" >&2
  ref_run || echo "bench: reference run $i failed" >&2
  game_run "" || echo "bench: game run $i (100 ms) failed" >&2
  game_run velocityburst || echo "bench: game run $i (10 ms) failed" >&2
  if [ -x "$ticks" ] && [ "$i" -le "$TICK_RUNS" ]; then
    # The game's own frmMain, driven in-process: tick periods and lateness.
    (cd "$build" && timeout 200 "$ticks") >"$work/ticks" 2>"$work/ticks.err" || grep -h 'pg_bench_ticks' "$work/ticks.err" >&2 || true
    while read -r key val; do add "$key" game "$val"; done <"$work/ticks"
  fi
  if [ -n "$latency" ]; then
    # "... median M  p95 P  max X": one line of figures per run.
    "$latency" 2>/dev/null >"$work/latency" || true
    v=$(awk '/median/ {for (i = 1; i < NF; i++) if ($i == "median") print $(i + 1)}' "$work/latency")
    [ -n "$v" ] && add hit_latency game "$v"
    v=$(awk '/median/ {for (i = 1; i < NF; i++) if ($i == "max") print $(i + 1)}' "$work/latency")
    [ -n "$v" ] && add hit_latency_max game "$v"
    drv=$(awk -F'[:,]' '/^driver/ {gsub(/ /, "", $2); print $2}' "$work/latency")
  fi
done

row() { # label key unit
  local g r
  g=$(printf '%s' "${fig[$2,game]:-}" | { grep . || true; } | median)
  r=$(printf '%s' "${fig[$2,ref]:-}" | { grep . || true; } | median)
  printf '| %-50s | %10s | %10s |\n' "$1 ($3)" "$g" "$r"
}

echo
printf '| %-50s | %10s | %10s |\n' "figure (median of $RUNS runs)" "PIERGLOW" "reference"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 52))" "$(printf -- '-%.0s' $(seq 12))" "$(printf -- '-%.0s' $(seq 12))"
row "launch to game window mapped" launch ms
row "peak RSS" peak KiB
row "CPU idle between rounds" idle_cpu %
row "wake-ups idle between rounds" idle_wake /s
row "CPU during a round, 100 ms tick" round100_cpu %
row "wake-ups during a round, 100 ms tick" round100_wake /s
row "CPU during a round, 10 ms tick" round10_cpu %
row "wake-ups during a round, 10 ms tick" round10_wake /s
row "tick period at 100 ms: mean" tick100_mean ms
row "tick period at 100 ms: p99" tick100_p99 ms
row "tick period at 100 ms: max" tick100_max ms
row "tick period at 10 ms: mean" tick10_mean ms
row "tick period at 10 ms: p99" tick10_p99 ms
row "tick period at 10 ms: max" tick10_max ms
row "round end after EndTime, 100 ms tick" late100 ms
row "round end after EndTime, 10 ms tick" late10 ms
row "hit sound: play to its first buffer, median" hit_latency ms
row "hit sound: play to its first buffer, max" hit_latency_max ms
if [ -n "${drv:-}" ]; then echo "(hit sound through SDL's $drv driver)"; fi
