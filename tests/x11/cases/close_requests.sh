# Close requests as a logout sends them: to the game window and whatever
# modal window is open, one after the other or in one burst, in either order.
# Each time the program ends with status 0, leaves no process behind, opens
# no further window on the way out, and the next start runs (its lock is free).
#   close_requests.sh start | round_end_line | round_end_result
. "$(dirname "$0")/../lib.sh"
variant=$1
CASE="$CASE-$variant"
make_game_dir
x_start

ROWS=0

# begin: a fresh copy of the game, its title window up.
begin() {
  game_start "$GAME_DIR" SDL_AUDIODRIVER=dummy
  main_win
  title_win
}

# title_away: the title dismissed and the game window seen repainted, so it
# takes input again.
title_away() {
  close_title
  c_move 20 20
  empty_holes
}

# windows_of_game: the ids of the game's viewable windows, one line.
windows_of_game() { "$PGX" list | awk -v p="$GAME_PID" '$2 == p {print $1}' | sort | tr '\n' ' '; }

# ends NAME: the program ends by itself with status 0, shows no window that
# was not there when the requests went out, and leaves no process.
ends() {
  local name=$1 before i now w pid=$GAME_PID
  before=$(windows_of_game)
  for i in $(seq 500); do
    kill -0 "$pid" 2>/dev/null || break
    now=$(windows_of_game)
    for w in $now; do
      case " $before " in *" $w "*) ;; *) fail "$name: a new window ($w) opened after the close requests" ;; esac
    done
    sleep 0.02
  done
  game_wait_exit 10
  if pgrep -f -- "$GAME_EXE" >/dev/null; then fail "$name: a process of the game is left"; fi
  ROWS=$((ROWS + 1))
  log "$name: ended"
}

# burst IDS...: one batch of close requests, in the order given.
burst() { "$PGX" close "$@"; }

# opening_line: the gate pressed, the first opening line up; sets LINE. A
# loaded machine's window manager can swallow the first press on a window
# that has just become active: press again then.
opening_line() {
  title_away
  local try
  for try in 1 2 3; do
    focus_on "$MAIN"
    c_press $((240 + 32)) $((224 + 47))
    if wait_win --name Message --pid "$GAME_PID" --timeout 4000; then LINE=$WIN; return 0; fi
  done
  fail "the gate opened no line"
}

# playing: a round running, its three opening lines closed.
playing() {
  opening_line
  focus_on "$LINE"
  keys Return
  must_gone --id "$LINE" --timeout 5000
  message_close a
  message_close space
  log "round started"
}

# to_round_end: a whole round played without a shot, up to the gang leader's
# first closing line; sets LINE.
to_round_end() {
  playing
  must_win --name Message --pid "$GAME_PID" --timeout 45000
  LINE=$WIN
  log "round over"
}

case $variant in
  start)
    # The title window, then the game window, each once the last has gone.
    begin
    burst "$TITLE"
    must_gone --id "$TITLE" --timeout 5000
    burst "$MAIN"
    ends "title, then game"

    # The game window first, while the title still blocks it; then the title.
    begin
    burst "$MAIN"
    burst "$TITLE"
    ends "game, then title"

    begin
    burst "$TITLE" "$MAIN"
    ends "title and game at once"

    begin
    burst "$MAIN" "$TITLE"
    ends "game and title at once"

    # A round running, no modal window.
    begin
    playing
    burst "$MAIN"
    ends "game during a round"

    # A line shown from inside the gate's handler.
    begin
    opening_line
    burst "$LINE" "$MAIN"
    ends "opening line and game at once"

    begin
    opening_line
    burst "$MAIN" "$LINE"
    ends "game and opening line at once"

    begin
    opening_line
    burst "$MAIN"
    ends "game alone under an opening line"

    # The about box, during a round.
    for order in about_first game_first; do
      begin
      playing
      menu h a
      must_win --name "バージョン情報" --pid "$GAME_PID" --timeout 5000
      about=$WIN
      if [ "$order" = about_first ]; then burst "$about" "$MAIN"; else burst "$MAIN" "$about"; fi
      ends "about box and game at once ($order)"
    done
    ;;
  round_end_line)
    # A line shown from inside the round timer's handler; more would follow.
    begin
    to_round_end
    burst "$LINE" "$MAIN"
    ends "closing line and game at once"
    ;;
  round_end_result)
    begin
    to_round_end
    # Close the leader's lines as a player does, up to the result window.
    for _ in 1 2 3 4; do
      next_modal 10000
      [ "$MODAL" = result ] && break
      focus_on "$WIN"
      keys Return
      must_gone --id "$WIN" --timeout 5000
    done
    [ "$MODAL" = result ] || fail "no result window after the closing lines"
    burst "$MAIN" "$WIN"
    ends "game and result window at once"
    ;;
  *) fail "unknown variant $variant" ;;
esac

# The lock was freed every time: one more start runs and ends by its menu.
begin
close_title
menu_exit
game_wait_exit 10
log "$ROWS rows ended; a later start runs"
