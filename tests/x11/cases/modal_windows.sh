# The modal windows belong to the game window: minimising one takes the game
# window with it, and restoring the game window brings the modal one back
# over it. Every window opens with its whole frame centred on the screen,
# the game window included, and Ctrl+M closes the title like Enter.
. "$(dirname "$0")/../lib.sh"
x_start

# info WINDOW: sets STATE OWNER FX FY FW FH (the frame, in root coordinates).
info() { read -r _ STATE OWNER FX FY FW FH _ <<<"$("$PGX" info --id "$1")" || fail "no window $1"; }

# frame_centred WINDOW WHAT: its frame is centred on the 1024 x 768 screen.
frame_centred() {
  info "$1"
  local x=$(( (1024 - FW) / 2 )) y=$(( (768 - FH) / 2 ))
  [ "$FX" -eq "$x" ] && [ "$FY" -eq "$y" ] \
    || fail "$2: frame ${FW}x$FH at $FX,$FY, centred it is at $x,$y"
  log "$2: frame ${FW}x$FH at $FX,$FY"
}

# owned WINDOW WHAT: transient for the game window.
owned() { info "$1"; [ "$OWNER" = "$MAIN" ] || fail "$2 is transient for '$OWNER', not the game window $MAIN"; }

# wait_state WINDOW STATE: until the window manager holds it in that state.
wait_state() {
  local i
  for i in $(seq 500); do
    info "$1"
    [ "$STATE" = "$2" ] && return 0
    sleep 0.02
  done
  fail "window $1 is $STATE, not $2"
}

# above WINDOW: stacked over the game window.
above() {
  "$PGX" list | awk -v m="$MAIN" -v w="$1" '$1 == m {seen = 1} $1 == w && seen {over = 1} END {exit !over}' \
    || fail "window $1 is not over the game window"
}

# minimise_and_restore WINDOW WHAT: the window asks to be iconified, as its
# minimise box would; both go; the game window, restored as from a taskbar,
# brings it back over itself.
minimise_and_restore() {
  "$PGX" iconify --id "$1"
  wait_state "$1" iconic
  wait_state "$MAIN" iconic
  xdotool windowactivate "$MAIN" 2>/dev/null || true
  wait_state "$MAIN" normal
  wait_state "$1" normal
  must_win --id "$1" --timeout 5000
  above "$1"
  log "$2: minimised with the game window, back over it"
}

game_start
main_win
frame_centred "$MAIN" "game window"
title_win
owned "$TITLE" "the title window"
frame_centred "$TITLE" "title window"
keys ctrl+m
must_gone --id "$TITLE" --timeout 5000

# The first line of a round.
c_press 272 271
must_win --name Message --pid "$GAME_PID" --timeout 10000
mes=$WIN
owned "$mes" "the message window"
frame_centred "$mes" "message window"
minimise_and_restore "$mes" "message window"
focus_on "$mes"
keys Return
must_gone --id "$mes" --timeout 5000
message_close a
message_close space
menu g b

# The about box, between rounds.
menu h a
must_win --pid "$GAME_PID" --size 346x120 --timeout 10000
about=$WIN
owned "$about" "the about box"
frame_centred "$about" "about box"
minimise_and_restore "$about" "about box"
focus_on "$about"
keys Return
must_gone --id "$about" --timeout 5000

menu_exit
game_wait_exit 10
