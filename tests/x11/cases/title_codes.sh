# The title window over the game window, the echo of what is typed, and the
# two codes: a near miss changes nothing, "fullkits" shows the four items.
. "$(dirname "$0")/../lib.sh"
x_start

# A text that is no code: the icons stay hidden.
game_start
main_win
centred 24
title_win
centred 2
# over the game window: later in the stacking order
"$PGX" list | awk -v m="$MAIN" -v t="$TITLE" '$1 == m {seen = 1} $1 == t && seen {over = 1} END {exit !over}' \
  || fail "the title window is not over the game window"
before=$(sig "$WX" "$WY" "$WW" "$WH")
type_text f
wait_sig_change 3000 "$WX" "$WY" "$WW" "$WH" "$before" || fail "typing did not show on the title"
type_text ullkit
keys BackSpace BackSpace
type_text "T"
keys Return
must_gone --id "$TITLE" --timeout 5000
hidden=$(icon_sigs)
menu_exit
game_wait_exit 10
log "no code: icons hidden"

# The item code: all four icons show as soon as the title closes.
game_start
main_win
title_win
type_text fullkits
keys Return
must_gone --id "$TITLE" --timeout 5000
shown=$(icon_sigs)
paste <(echo "$hidden") <(echo "$shown") | while read -r h s; do
  [ "$h" != "$s" ] || fail "an item icon did not show after the code"
done
# and the title window never comes back
sleep 0.3
[ "$("$PGX" list | awk -v p="$GAME_PID" '$2 == p' | wc -l)" -eq 1 ] || fail "more than the game window is open"
menu_exit
game_wait_exit 10
log "fullkits: four icons"
