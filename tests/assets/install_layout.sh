#!/bin/sh
# Installs the build into a scratch prefix and checks the layout the
# launcher and the desktop shell rely on; then runs the launcher through a
# symlink from elsewhere with a stand-in game that reports where it started.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/pierglow lib/pierglow/pierglow/pierglow; do
    [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
for f in lib/pierglow/m01.mid share/applications/pierglow.desktop \
         share/icons/hicolor/32x32/apps/pierglow.png share/icons/hicolor/256x256/apps/pierglow.png; do
    [ -s "$prefix/$f" ] || fail "$f missing"
done
entry="$prefix/share/applications/pierglow.desktop"
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "desktop entry lacks its categories"
grep -qx 'Exec=pierglow' "$entry" || fail "desktop entry does not start the launcher"
grep -qx 'Icon=pierglow' "$entry" || fail "desktop entry names no icon"

game="$prefix/lib/pierglow/pierglow/pierglow"
mv "$game" "$game.real"
printf '#!/bin/sh\npwd\n' > "$game"
chmod +x "$game"
ln -s "$prefix/bin/pierglow" "$prefix/elsewhere"
started=$(cd / && "$prefix/elsewhere")
[ "$started" = "$(cd "$prefix/lib/pierglow" && pwd)" ] || fail "launcher started the game in $started"
echo "install layout ok"
