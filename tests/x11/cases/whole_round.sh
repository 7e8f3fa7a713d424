# One whole round as a player plays it: the gate, the three opening lines,
# shots on windows that show someone, the score moving, the gang's closing
# lines, the result window, and the game idle and ready again.
. "$(dirname "$0")/../lib.sh"
x_start
game_start
main_win
title_win
close_title

c_move 20 20
empty_holes
empty=$EMPTY
score0=$(c_sig 536 264 37 19)

# What each window shows, told by the frames the game stores: 0 empty,
# 1-3 an enemy, 4 an enemy hit, 5-7 a civilian, 8 a civilian hit.
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
declare -A frame_of=()
i=0
for f in $("$PGFRAMES"); do frame_of[$f]=$i; i=$((i + 1)); done
[ "${frame_of[$empty]:-}" = 0 ] || fail "an empty window does not show the stored empty frame"

# The gate starts a round: three lines, each its own centred window.
c_press 272 271
for k in Return a space; do
  next_modal 10000
  [ "$MODAL" = message ] || fail "no opening line"
  centred 24
  id=$WIN
  focus_on "$id"
  keys "$k"
  must_gone --id "$id" --timeout 5000
done
started=$(date +%s)
log "round running"

# The last opening line's window leaves its picture until the game window
# has repainted what it covered.
settle0=$(now_ms)
for _ in $(seq 150); do
  known=yes
  for h in $(hole_sigs); do [ -n "${frame_of[$h]:-}" ] || known=no; done
  [ "$known" = yes ] && break
  sleep 0.02
done
[ "$known" = yes ] || fail "the windows show none of the stored frames 3 s into the round"
log "windows repainted $(( $(now_ms) - settle0 )) ms after the last opening line closed"

# Shoot every enemy who shows, and a civilian or two; each hit must show
# its hit frame in that window by the next tick.
declare -A pending=() due=()
shots=0 hits=0 civ_shots=0 civ_hits=0 unknown=0 odd=0
scored=no
while :; do
  # The last look may have caught the closing line's window coming up.
  if "$PGX" list | awk -v p="$GAME_PID" '$2 == p && $7 == "Message"' | grep -q .; then break; fi
  unknown=$((unknown + odd))
  odd=0
  [ $(( $(date +%s) - started )) -lt 40 ] || fail "the round did not end within 40 s"
  read -r -a now <<<"$(hole_sigs)"
  t=$(now_ms)
  for i in "${!now[@]}"; do
    f=${frame_of[${now[$i]}]:-x}
    if [ "$f" = x ]; then odd=$((odd + 1)); continue; fi
    read -r x y <<<"${HOLES[$i]}"
    case $f in
      1 | 2 | 3)
        [ -n "${pending[$i]:-}" ] && continue
        c_press $((x + 24)) $((y + 24)); shots=$((shots + 1)); pending[$i]=4; due[$i]=$((t + 400)) ;;
      5 | 6 | 7)
        [ -n "${pending[$i]:-}" ] || [ "$civ_shots" -ge 2 ] && continue
        c_press $((x + 24)) $((y + 24)); civ_shots=$((civ_shots + 1)); pending[$i]=8; due[$i]=$((t + 400)) ;;
      4 | 8)
        if [ "${pending[$i]:-}" = "$f" ]; then
          [ "$f" = 4 ] && hits=$((hits + 1)) || civ_hits=$((civ_hits + 1))
          unset "pending[$i]"
        fi ;;
    esac
    if [ -n "${pending[$i]:-}" ] && [ "$t" -gt "${due[$i]}" ]; then unset "pending[$i]"; fi
  done
  [ "$scored" = yes ] || { [ "$(c_sig 536 264 37 19)" != "$score0" ] && scored=yes; }
  c_move 20 20
done
length=$(( $(date +%s) - started ))
log "round ended after about ${length}s: $shots shots on enemies, $hits hit frames; $civ_shots on civilians, $civ_hits hit frames"
[ "$unknown" -eq 0 ] || fail "$unknown window pictures were none of the stored frames"
[ "$shots" -gt 0 ] || fail "no enemy showed in a whole round"
# A press can come just after the tick that took the enemy away.
[ "$hits" -ge 1 ] && [ "$hits" -ge $((shots * 2 / 3)) ] || fail "shots on enemies showed no hit frame ($hits of $shots)"
[ "$civ_shots" -eq 0 ] || [ "$civ_hits" -ge 1 ] || fail "shots on civilians showed no hit frame"
[ "$scored" = yes ] || fail "the score never changed"
[ "$length" -ge 28 ] || fail "the round ended after ${length}s"

# The closing lines, then the result window.
closing_lines
log "$lines closing line(s), then the result"
centred 24
result=$WIN
[ -z "$WNAME" ] || fail "the result window has a caption: $WNAME"
press_at $((WX + 176 + 36)) $((WY + 176 + 12))
must_gone --id "$result" --timeout 5000

# Idle: empty windows, and the start item begins a round again.
empty_holes
[ "$EMPTY" = "$empty" ] || fail "the windows are not empty after the round"
menu g s
next_modal 10000
[ "$MODAL" = message ] || fail "the start item did not start a round"
log "idle again, and a new round starts"
focus_on "$WIN"
keys Escape
must_gone --id "$WIN" --timeout 5000
message_close Return
message_close Return
menu_exit
game_wait_exit 10
