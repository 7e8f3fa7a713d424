# "velocityburst" makes the nine windows move ten times as often; the exit
# item during a round ends the program at once, with nothing left behind.
. "$(dirname "$0")/../lib.sh"
x_start

# changes SECONDS: how often the play field's picture changed in that span.
changes() {
  local end last cur n=0
  end=$(( $(date +%s%N) / 1000000 + $1 * 1000 ))
  last=$(c_sig 104 96 344 192)
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$end" ]; do
    cur=$(c_sig 104 96 344 192)
    [ "$cur" != "$last" ] && n=$((n + 1))
    last=$cur
  done
  echo "$n"
}

paced_round() { # code
  game_start
  main_win
  title_win
  if [ -n "$1" ]; then type_text "$1"; fi
  keys Return
  must_gone --id "$TITLE" --timeout 5000
  round_start
  c_move 20 20
  PACE=$(changes 4)
  # The exit item in the middle of the round.
  menu_exit
  game_wait_exit 10
  [ "$("$PGX" list | wc -l)" -eq 0 ] || fail "a window is left after the exit item"
}

paced_round ""
normal=$PACE
paced_round velocityburst
fast=$PACE
log "picture changes in 4 s: $normal at the normal tick, $fast after the code"
[ "$fast" -ge $((normal * 3 / 2 + 5)) ] || fail "the windows do not move faster after the code ($normal against $fast)"
