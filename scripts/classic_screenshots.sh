#!/usr/bin/env bash
# Regenerates the classic scenes' pictures and their strip for
# docs/classic.md and the README: docs/screenshots/classic.play played at
# the game's own 720x1280, one picture a scene. Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots/classic
mkdir -p "$out"
build/release/squishlab --headless --window 720x1280 \
    --script docs/screenshots/classic.play \
    --screenshot "$out/stirring.png" --at 1.5 \
    --screenshot "$out/cream.png" --at 7.6 \
    --screenshot "$out/cutting.png" --at 13.1 \
    --screenshot "$out/poking.png" --at 34.6 \
    --screenshot "$out/blobs.png" --at 40.1 \
    --screenshot "$out/slots.png" --at 44.4 \
    --screenshot "$out/jelly.png" --at 45.35 \
    --screenshot "$out/pudding.png" --at 48.6 \
    --strip docs/screenshots/classic_strip.png >/dev/null
echo "classic pictures written to $out/ and docs/screenshots/classic_strip.png"
