# Seeded random input for about a minute: presses with every button, moves
# and keys over the game window and over whatever modal window is open
# (title, messages, result, about), presses on their close boxes, the start
# and abort items now and then. The game must neither crash nor report.
#   PG_SEED=N replays a run; PG_SOAK_S sets its length (default 50 s).
. "$(dirname "$0")/../lib.sh"
SEED=${PG_SEED:-$(( $(date +%s) % 100000 ))}
SOAK_S=${PG_SOAK_S:-50}
RANDOM=$SEED
log "seed $SEED (PG_SEED=$SEED replays this run)"
x_start

sent=0
crashes=0
exits=0
rss0=0
rss_peak=0
declare -A met=()
last=""

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null || echo 0; }

start_game() {
  game_start
  main_win
}

# The character keys a player might hit; no Alt, so no menu by chance, and
# no x, c or g, which in a menu bar left active would open a menu or choose
# exit or help from it.
KEYS=(a b s z q 1 5 0 space Return Escape BackSpace Tab Up Down Left Right F1 F5 shift+a ctrl+a
      slash period minus Delete Home)

start_game
# Let it settle: the figure is growth over the run, not the start-up.
sleep 1
rss0=$(rss_kb)
end=$(( $(date +%s) + SOAK_S ))
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    rc=0
    wait "$GAME_PID" || rc=$?
    GAME_PID=""
    log "the game ended with status $rc after: ${last:0:600}"
    if [ "$rc" -eq 0 ]; then exits=$((exits + 1)); else crashes=$((crashes + 1)); show_err; fi
    start_game
    continue
  fi
  # Aim at the topmost modal window of the game, else at its client area.
  target=$("$PGX" list | awk -v p="$GAME_PID" -v m="$MAIN" '$2 == p && $1 != m' | tail -1) || true
  if [ -n "$target" ]; then
    read -r tid _ tx ty tw th _ <<<"$target"
    case "${tw}x$th" in
      318x231) met[title]=1 ;; 367x103) met[message]=1 ;; 262x205) met[result]=1 ;; 346x120) met[about]=1 ;;
      *) xdotool key Escape; continue ;; # a menu left open: no random item from it
    esac
  else
    tid=$MAIN tx=$CX ty=$CY tw=584 th=409
  fi
  cmd=()
  for _ in $(seq 12); do
    r=$((RANDOM % 100))
    x=$((tx + RANDOM % tw)) y=$((ty + RANDOM % th))
    if [ "$r" -lt 30 ]; then
      cmd+=(mousemove "$x" "$y")
    elif [ "$r" -lt 65 ]; then
      b=$((RANDOM % 3 + 1))
      cmd+=(mousemove "$x" "$y" mousedown "$b" mouseup "$b")
    elif [ "$r" -lt 95 ]; then
      cmd+=(key "${KEYS[RANDOM % ${#KEYS[@]}]}")
    elif [ "$r" -lt 97 ] && [ "$tid" != "$MAIN" ]; then
      # The close box: the right end of the title bar above the client area.
      cmd+=(mousemove $((tx + tw - 10)) $((ty - 10)) mousedown 1 mouseup 1)
    else
      # Over the gate: a round starts when none runs.
      cmd+=(mousemove $((CX + 272)) $((CY + 271)) mousedown 1 mouseup 1)
    fi
    sent=$((sent + 1))
  done
  xdotool "${cmd[@]}" 2>/dev/null || true
  last="on ${tw}x$th at $tx,$ty: ${cmd[*]}"
  # Now and then a menu: start, abort or the about box, only with no
  # modal window open, so that Alt reaches the menu bar.
  # Aborts are rare, so that some rounds run to their end.
  if [ -z "$target" ] && [ $((RANDOM % 100)) -eq 0 ]; then
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3 | 4) item=s ;;
      5 | 6 | 7 | 8) item=a ;;
      9) item=b ;;
    esac
    # The first round runs to its end, so the result window is met too.
    [ "$item" = b ] && [ -z "${met[result]:-}" ] && item=s
    xdotool key alt+$([ "$item" = a ] && echo h || echo g) key "$item" 2>/dev/null || true
    last="$last; menu $item"
    sent=$((sent + 2))
    # No random press may land on a menu still opening: wait it out.
    for _ in $(seq 25); do
      sleep 0.02
      "$PGX" list | awk -v p="$GAME_PID" -v m="$MAIN" '$2 == p && $1 != m && !(($5 == 318 && $6 == 231) || ($5 == 367 && $6 == 103) || ($5 == 262 && $6 == 205) || ($5 == 346 && $6 == 120))' | grep -q . && xdotool key Escape
    done
  fi
  r=$(rss_kb)
  [ "$r" -gt "$rss_peak" ] && rss_peak=$r
done
rss1=$(rss_kb)
reports=$(sanitizer_reports)
log "events sent: $sent"
log "crashes: $crashes, clean exits: $exits"
log "sanitizer reports: $reports"
log "modal windows met: ${!met[*]}"
log "memory: VmRSS $rss0 KiB after start, $rss1 KiB at the end (growth $((rss1 - rss0)) KiB), peak seen $rss_peak KiB"
[ "$crashes" -eq 0 ] || fail "the game crashed (seed $SEED)"

# It still plays: close whatever is open, then leave by the exit item.
for _ in $(seq 20); do
  target=$("$PGX" list | awk -v p="$GAME_PID" -v m="$MAIN" '$2 == p && $1 != m' | tail -1) || true
  [ -z "$target" ] && break
  read -r tid _ tx ty tw th _ <<<"$target"
  focus_on "$tid"
  keys Return
  "$PGX" wait --gone --id "$tid" --timeout 2000 || true
done
menu_exit
game_wait_exit 15
