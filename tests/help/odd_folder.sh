# The game in a folder whose name is not valid UTF-8: the contents item
# starts the viewer beside it, with the help file's path byte for byte, and
# the viewer shows the contents topic, the same page as from a plain folder.
. "$PG_X11_LIB"
top=$'\xff\xfe ゲーム'
base=$'遊び\xe9'
dir="$WORK/$top/$base"
mkdir -p "$dir"
ln "$PG_EXE" "$dir/pierglow" 2>/dev/null || cp "$PG_EXE" "$dir/pierglow"
viewer=$(dirname "$PG_EXE")/pierglow-help
ln "$viewer" "$dir/" 2>/dev/null || cp "$viewer" "$dir/"
cp "$PG_GAME_DIR/pierglow.hlp" "$WORK/$top/$base.hlp"
cp "$PG_GAME_DIR/m01.mid" "$WORK/$top/" 2>/dev/null || true
GAME_EXE=$dir/pierglow

x_start
game_start "$WORK/$top" SDL_AUDIODRIVER=nonexistent
main_win
title_win
close_title

menu h c
must_win --name "PIERGLOW ヘルプ" --timeout 15000
help_pid=$("$PGX" list | awk -v id="$WIN" '$1 == id {print $2}')
PG_PIDS+=("$help_pid")
# The path it was given, as bytes: NUL-separated arguments.
arg=$(tr '\0' '\n' <"/proc/$help_pid/cmdline" | tail -n 1)
[ "$arg" = "$WORK/$top/$base.hlp" ] || fail "the viewer got the path $(printf %q "$arg")"
# Inside the page, clear of the frame and the buttons.
page() { sig $((WX + 24)) $((WY + 56)) $((WW - 64)) 160; }
shown=$(page)
stop_pid "$help_pid"
must_gone --id "$WIN" --timeout 5000

# The same file from a plain folder, for what the page looks like.
mkdir "$WORK/plain"
cp "$PG_GAME_DIR/pierglow.hlp" "$WORK/plain/"
"$dir/pierglow-help" --context 1 -- "$WORK/plain/pierglow.hlp" >/dev/null 2>&1 &
PG_PIDS+=("$!")
must_win --name "PIERGLOW ヘルプ" --pid "$!" --timeout 15000
[ "$(page)" = "$shown" ] || fail "the viewer shows another page than the contents"
# And a missing file gives another page, so the check above can tell.
stop_pid "$!"
must_gone --id "$WIN" --timeout 5000
"$dir/pierglow-help" --context 1 -- "$WORK/$top/none.hlp" >/dev/null 2>&1 &
PG_PIDS+=("$!")
must_win --name "PIERGLOW ヘルプ" --pid "$!" --timeout 15000
[ "$(page)" != "$shown" ] || fail "the missing file's page looks like the contents"
log "help opens from a folder named $(printf %q "$top/$base")"

menu_exit
game_wait_exit 10
