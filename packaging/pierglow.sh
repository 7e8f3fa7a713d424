#!/bin/sh
# Starts the game from the folder that holds m01.mid and the help file, so
# that the game finds them where it looks: in its current directory.
set -e
bin=$(dirname "$(readlink -f "$0")")
game="$bin/../lib/pierglow"
if [ ! -x "$game/pierglow/pierglow" ]; then
    echo "pierglow: the game is missing from $game/pierglow" >&2
    exit 1
fi
cd "$game"
exec ./pierglow/pierglow
