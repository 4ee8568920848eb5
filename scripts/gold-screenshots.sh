#!/usr/bin/env bash
# Regenerates the gold activity's pictures and their strip in
# docs/screenshots/gold/: the colour choice, the diamonds, the stirring,
# the end panel and the gold slime's own scene, played by
# docs/screenshots/gold/gold.play on a fresh data folder. Run after a
# release build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots/gold
build/release/squishlab --headless --script "$out/gold.play" \
    --screenshot "$out/choice.png" --at 0.8 \
    --screenshot "$out/diamonds.png" --at 3.4 \
    --screenshot "$out/stirring.png" --at 8.3 \
    --screenshot "$out/end.png" --at 15.8 \
    --screenshot "$out/gold_slime.png" --at 18.6 \
    --strip "$out/strip.png" >/dev/null
echo "screenshots written to $out/"
