#!/usr/bin/env bash
# The Debian package as a player gets it: built with cpack, unpacked into a
# temporary root (as dpkg would lay it out), then started from there with no
# checkout in sight: it must find its content by the installed layout, pass
# --check and run headless.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/squishlab usr/share/squishlab/scenes/build.yaml \
         usr/share/applications/squishlab.desktop \
         usr/share/icons/hicolor/256x256/apps/squishlab.png; do
    [ -e "$work/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
# Run from a folder that is not the checkout, so nothing is found by accident.
cd "$work"
"$work/root/usr/bin/squishlab" --check 2>&1 | tee "$work/check.log"
grep -q "check passed: .* in $work/root/usr/share/squishlab;" "$work/check.log"
XDG_DATA_HOME="$work/data" "$work/root/usr/bin/squishlab" --headless --seconds 2 2>&1 | tail -1
[ -e "$work/data/squishlab/prefs.sqlite" ] || { echo "no saved preferences in XDG_DATA_HOME"; exit 1; }
echo "installed package passed"
