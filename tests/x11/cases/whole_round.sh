# One whole round as a player plays it: the gate, the three opening lines,
# shots on windows that show someone, the score moving, the gang's closing
# lines, the result window, and the game idle and ready again.
. "$(dirname "$0")/../lib.sh"
x_start
game_start
main_win
title_win
keys Return
must_gone --id "$TITLE" --timeout 5000

c_move 20 20
empty_holes
empty=$EMPTY
score0=$(c_sig 536 264 37 19)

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

# Shoot whoever shows, until the round's end speaks.
shots=0
scored=no
while :; do
  if "$PGX" list | awk -v p="$GAME_PID" '$2 == p && $7 == "Message"' | grep -q .; then break; fi
  [ $(( $(date +%s) - started )) -lt 40 ] || fail "the round did not end within 40 s"
  read -r -a now <<<"$(hole_sigs)"
  for i in "${!now[@]}"; do
    if [ "${now[$i]}" != "$empty" ]; then
      read -r x y <<<"${HOLES[$i]}"
      c_press $((x + 24)) $((y + 24))
      shots=$((shots + 1))
    fi
  done
  [ "$scored" = yes ] || { [ "$(c_sig 536 264 37 19)" != "$score0" ] && scored=yes; }
  c_move 20 20
  sleep 0.03
done
length=$(( $(date +%s) - started ))
log "round ended after about ${length}s with $shots shots"
[ "$shots" -gt 0 ] || fail "nobody showed in a whole round"
[ "$scored" = yes ] || fail "the score never changed"
[ "$length" -ge 28 ] || fail "the round ended after ${length}s"

# The closing lines, then the result window.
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
