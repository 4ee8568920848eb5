#!/usr/bin/env bash
# Remakes the README's activities strip, docs/screenshots/activities_strip.png:
# the gold colour choice, a gold item, the gold stirring, the gold slime's
# own scene, the rainbow scene mid-step and the colour-mixing puzzle's
# tick, from one walk, docs/screenshots/activities.play (each part is its
# scene's own picture walk). Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
build/release/squishlab --headless --window 720x1280 --script docs/screenshots/activities.play \
    --screenshot "$out/1.png" --at 0.8 \
    --screenshot "$out/2.png" --at 3.4 \
    --screenshot "$out/3.png" --at 8.3 \
    --screenshot "$out/4.png" --at 18.6 \
    --screenshot "$out/5.png" --at 33.8 \
    --screenshot "$out/6.png" --at 44.2 \
    --strip docs/screenshots/activities_strip.png >/dev/null
rm -rf "$out"
echo "strip written to docs/screenshots/activities_strip.png"
