#!/bin/sh
# Installs the build into a scratch prefix and checks the layout the
# launcher, the desktop shell and software centres rely on, with Debian's
# own validators for the desktop entry, the listing and the manual pages;
# then runs the launcher through a symlink from elsewhere with a stand-in
# game that reports where it started.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.pierglow.pierglow
for f in bin/pierglow lib/pierglow/pierglow/pierglow lib/pierglow/pierglow/pierglow-help; do
    [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
entry="$prefix/share/applications/$id.desktop"
listing="$prefix/share/metainfo/$id.metainfo.xml"
for f in lib/pierglow/m01.mid lib/pierglow/pierglow.hlp \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/pierglow.6 share/man/man6/pierglow-help.6 \
         share/icons/hicolor/32x32/apps/pierglow.png share/icons/hicolor/256x256/apps/pierglow.png; do
    [ -s "$prefix/$f" ] || fail "$f missing"
done
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "desktop entry lacks its categories"
grep -qx 'Exec=pierglow' "$entry" || fail "desktop entry does not start the launcher"
grep -qx 'Icon=pierglow' "$entry" || fail "desktop entry names no icon"
desktop-file-validate "$entry" || fail "desktop entry does not validate"

# The tree check also holds the listing to its file name and to a desktop
# entry of its launchable id; the programs give the same id as their
# desktop file name, so that docks match their windows to the entry.
grep -q "<content_rating type=\"oars-1.1\">" "$listing" || fail "listing has no content rating"
appstreamcli validate-tree --no-net "$prefix" >"$prefix/validate.log" 2>&1 \
    || { cat "$prefix/validate.log" >&2; fail "listing does not validate"; }
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for f in app/Main.cpp helpviewer/main.cpp; do
    grep -q "setDesktopFileName(QStringLiteral(\"$id\"))" "$source_dir/$f" \
        || fail "$f does not give the desktop file name $id"
done

# A manual page passes when groff, with every warning on, has nothing to say.
for page in pierglow pierglow-help; do
    file="$prefix/share/man/man6/$page.6"
    warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$file" 2>&1) \
        || fail "$page.6 does not format"
    [ -z "$warnings" ] || fail "$page.6: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" \
        || fail "man does not show $page.6"
done

game="$prefix/lib/pierglow/pierglow/pierglow"
mv "$game" "$game.real"
printf '#!/bin/sh\npwd\n' > "$game"
chmod +x "$game"
ln -s "$prefix/bin/pierglow" "$prefix/elsewhere"
started=$(cd / && "$prefix/elsewhere")
[ "$started" = "$(cd "$prefix/lib/pierglow" && pwd)" ] || fail "launcher started the game in $started"
echo "install layout ok"
