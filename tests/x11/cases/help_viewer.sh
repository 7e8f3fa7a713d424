# The help viewer opens beside the game: a program of its own, while the
# game stays usable; it outlives the game.
. "$(dirname "$0")/../lib.sh"
x_start
game_start
main_win
title_win
close_title

menu h c
must_win --name "PIERGLOW ヘルプ" --timeout 15000
help_pid=$(awk '{print $2}' <<<"$("$PGX" list | awk -v id="$WIN" '$1 == id')")
[ "$help_pid" != "$GAME_PID" ] || fail "help opened inside the game"
PG_PIDS+=("$help_pid")
log "help viewer up (pid $help_pid)"

# The game still answers: the about box opens from its menu and closes.
menu h a
must_win --name "バージョン情報" --pid "$GAME_PID" --timeout 5000
about=$WIN
focus_on "$about"
keys Return
must_gone --id "$about" --timeout 5000

menu_exit
game_wait_exit 10
must_win --name "PIERGLOW ヘルプ" --timeout 1000
log "help outlives the game"
