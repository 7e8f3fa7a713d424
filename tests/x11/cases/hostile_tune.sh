# A hostile m01.mid: the window answers all through the round, the round
# ends on time and shows its result, and the synthesiser's complaints leave
# a few lines.
#   hostile_tune.sh [busy|dense]
# busy: the busiest tune the music device takes. dense: one too dense to
# play in real time (4 MiB of notes at one instant, the fastest tempo),
# refused at the open.
. "$(dirname "$0")/../lib.sh"
: "${PG_TUNE_TOOL:?}"
variant=${1:-busy}
CASE="$CASE-$variant"
make_game_dir
"$PG_TUNE_TOOL" write "$variant" "$GAME_DIR/m01.mid"
if "$PG_TUNE_TOOL" measure "$GAME_DIR/m01.mid" | sed 's/^/  /'; then taken=yes; else taken=no; fi
case $variant in
  busy) [ "$taken" = yes ] || fail "the device refuses the busy tune" ;;
  dense) [ "$taken" = no ] || fail "the device takes the dense tune" ;;
  *) fail "unknown variant $variant" ;;
esac
audio="$WORK/audio.raw"
x_start
# Paced as a real device is.
game_start "$GAME_DIR" SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio"
main_win
title_win
close_title
c_move 20 20
empty_holes
time0=$(c_sig 536 296 37 16)

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
message_up() { "$PGX" list | awk -v p="$GAME_PID" '$2 == p && $7 == "Message"' | grep -q .; }

round_start
started=$(now_ms)
# Shots at all nine windows, so that hits play the sound while the tune
# plays; then a round trip through the game's event loop: a key opens the
# game menu, which the loop maps, and Escape closes it again.
trips=0 slowest=0
while [ $(( $(now_ms) - started )) -lt 20000 ]; do
  for h in "${HOLES[@]}"; do
    read -r x y <<<"$h"
    c_press $((x + 24)) $((y + 24))
  done
  c_move 20 20
  t=$(now_ms)
  focus_on "$MAIN"
  keys alt+g
  line=""
  for _ in $(seq 150); do
    line=$("$PGX" list | awk -v p="$GAME_PID" -v m="$MAIN" '$2 == p && $1 != m && $7 != "Message"') || true
    [ -n "$line" ] && break
    sleep 0.02
  done
  [ -n "$line" ] || fail "the game menu did not open within 3 s, $(( t - started )) ms into the round"
  took=$(( $(now_ms) - t ))
  [ "$took" -le "$slowest" ] || slowest=$took
  trips=$((trips + 1))
  keys Escape
  read -r menu_id _ <<<"$line"
  must_gone --id "$menu_id" --timeout 3000
  c_move 20 20
  sleep 1
done
log "$trips rounds of shots and menu round trips in the round's first 20 s, the slowest trip $slowest ms"
[ "$(c_sig 536 296 37 16)" != "$time0" ] || fail "the time label did not change"

# The round ends by itself: its closing lines, then the result window.
for _ in $(seq 1500); do
  message_up && break
  sleep 0.02
done
message_up || fail "no closing line $(( ($(now_ms) - started) / 1000 )) s after the round started"
length=$(( $(now_ms) - started ))
log "round ended after $length ms"
[ "$length" -ge 28000 ] && [ "$length" -le 40000 ] || fail "the round took $length ms"
closing_lines
result=$WIN
press_at $((WX + 176 + 36)) $((WY + 176 + 12))
must_gone --id "$result" --timeout 5000
menu_exit
game_wait_exit 10

loud=$(tr -d '\000' <"$audio" 2>/dev/null | wc -c)
[ "$loud" -gt 0 ] || fail "the round made no sound"
# Refused at the open, the tune never reaches the synthesiser.
if [ "$taken" = no ] && grep -q fluidsynth "$GAME_ERR"; then fail "the refused tune reached the synthesiser"; fi
errs=$(wc -l <"$GAME_ERR")
log "standard error: $errs lines, $(wc -c <"$GAME_ERR") bytes"
[ "$errs" -le 20 ] || { head -c 4000 "$GAME_ERR"; fail "the game wrote $errs lines to standard error"; }
