#!/usr/bin/env bash
# Remakes the slime simulator's pictures in docs/screenshots/simulate/ (rest,
# pressed, pulled, pinched, the four shapes, decorated) and their strip,
# from docs/screenshots/simulate/tour.play. Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots/simulate
build/release/squishlab --headless --window 720x1280 --script "$out/tour.play" \
    --screenshot "$out/rest.png" --at 0.5 \
    --screenshot "$out/pressed.png" --at 1.2 \
    --screenshot "$out/pulled.png" --at 2.3 \
    --screenshot "$out/pinched.png" --at 5.1 \
    --screenshot "$out/lips.png" --at 6.9 \
    --screenshot "$out/heart.png" --at 7.8 \
    --screenshot "$out/star.png" --at 8.7 \
    --screenshot "$out/nose.png" --at 9.6 \
    --screenshot "$out/decorated.png" --at 11.2 \
    --strip "$out/strip.png" >/dev/null
echo "pictures written to $out/"
