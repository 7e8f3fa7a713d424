# A second start while one runs ends at once with no window; the first stays
# as it was. A start after the first has ended starts normally. A press on
# the title picture closes it.
. "$(dirname "$0")/../lib.sh"
x_start

game_start
first=$GAME_PID
main_win
title_win
screen=$(sig 0 0 1024 768)

game_start
game_wait_exit 10
log "second start ended by itself"
[ "$(sig 0 0 1024 768)" = "$screen" ] || fail "the screen changed after the second start"
[ "$("$PGX" list | wc -l)" -eq 2 ] || fail "windows other than the first game's"

GAME_PID=$first
# Any button, pressed on the picture, closes the title.
press_at $((WX + 40)) $((WY + 40)) 3
must_gone --id "$TITLE" --timeout 5000
menu_exit
game_wait_exit 10

game_start
main_win
title_win
close_title
menu_exit
game_wait_exit 10
log "a later start runs normally"
