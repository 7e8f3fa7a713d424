# What a player's folder can hold, or the machine lack: each leaves a game
# that plays and asks nothing, silent where the tune is bad. The sound goes to a file (SDL's
# disk driver), so "silent" is heard: the good folder's round makes sound.
#   bad_folder.sh VARIANT
. "$(dirname "$0")/../lib.sh"
variant=$1
CASE="$CASE-$variant"
make_game_dir
audio="$WORK/audio.raw"
envs=(SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio")
as_user=()
expect_sound=no

case $variant in
  good) expect_sound=yes ;;
  no_tune) rm "$GAME_DIR/m01.mid" ;;
  empty_tune) : >"$GAME_DIR/m01.mid" ;;
  tune_is_folder) rm "$GAME_DIR/m01.mid"; mkdir "$GAME_DIR/m01.mid" ;;
  random_tune) awk 'BEGIN {srand(7); for (i = 0; i < 6000; i++) printf "%c", int(rand() * 256)}' >"$GAME_DIR/m01.mid" ;;
  truncated_tune) head -c 40 "$PG_GAME_DIR/m01.mid" >"$GAME_DIR/m01.mid" ;;
  unreadable_tune)
    chmod 000 "$GAME_DIR/m01.mid"
    # root reads anything: play as nobody then.
    if [ "$(id -u)" -eq 0 ]; then
      chmod 755 "$WORK" "$GAME_DIR" "$GAME_DIR/pierglow"
      export XDG_RUNTIME_DIR="$WORK/run-nobody"
      mkdir -m 700 "$XDG_RUNTIME_DIR"
      chown 65534:65534 "$XDG_RUNTIME_DIR"
      mkdir -m 777 "$WORK/sound"
      audio="$WORK/sound/audio.raw"
      envs=(SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio")
      as_user=(setpriv --reuid 65534 --regid 65534 --clear-groups)
    fi ;;
  no_audio_device) envs=(SDL_AUDIODRIVER=nonexistent) ;;
  no_help) rm -f "$GAME_DIR/pierglow.hlp"; expect_sound=yes ;;
  no_runtime_dir)
    # Qt falls back to a folder under TMPDIR: keep that one private too.
    mkdir -m 700 "$WORK/tmp"
    envs=(-u XDG_RUNTIME_DIR "${envs[@]}" "TMPDIR=$WORK/tmp")
    expect_sound=yes ;;
  *) fail "unknown variant $variant" ;;
esac

x_start
if [ ${#as_user[@]} -gt 0 ]; then
  GAME_EXE_REAL=$GAME_EXE
  GAME_EXE=$WORK/as-user
  printf '#!/bin/sh\nexec %s "%s"\n' "${as_user[*]}" "$GAME_EXE_REAL" >"$GAME_EXE"
  chmod 755 "$GAME_EXE"
fi
game_start "$GAME_DIR" "${envs[@]}"
main_win
title_win
close_title
c_move 20 20
empty_holes
idle=$(hole_sigs)
time0=$(c_sig 536 296 37 16)

if [ "$variant" = no_help ]; then
  menu h c
  # Whatever the viewer says of a missing file is its own; the game goes on.
  if wait_win --name "PIERGLOW ヘルプ" --timeout 5000; then
    help_pid=$("$PGX" list | awk -v id="$WIN" '$1 == id {print $2}')
    PG_PIDS+=("$help_pid")
    stop_pid "$help_pid"
    xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  fi
fi

round_start
# The round plays: people show up and the time runs.
end=$(( $(date +%s) + 6 ))
moved=no
while [ "$(date +%s)" -lt "$end" ]; do
  [ "$(hole_sigs)" != "$idle" ] && moved=yes && break
  sleep 0.05
done
[ "$moved" = yes ] || fail "nobody showed up in 6 s"
wait_sig_change 3000 $((CX + 536)) $((CY + 296)) 37 16 "$time0" || fail "the time label did not change"
# Nothing but the game window: no error message.
[ "$("$PGX" list | wc -l)" -eq 1 ] || fail "a window other than the game's is open"

# The abort item, then the exit item.
menu g b
for i in $(seq 150); do
  [ "$(hole_sigs)" = "$idle" ] && break
  sleep 0.02
done
[ "$(hole_sigs)" = "$idle" ] || fail "windows not empty after the abort"
menu_exit
game_wait_exit 10

if [ "${envs[*]}" != SDL_AUDIODRIVER=nonexistent ]; then
  [ -e "$audio" ] || fail "the game opened no sound device"
  loud=$(tr -d '\000' <"$audio" | wc -c)
  log "sound output $(stat -c %s "$audio") bytes, $loud of them not zero"
  if [ "$expect_sound" = yes ]; then
    [ "$loud" -gt 0 ] || fail "the good folder's round made no sound"
  else
    [ "$loud" -eq 0 ] || fail "the round was not silent"
  fi
fi
log "played; sound expected: $expect_sound"
