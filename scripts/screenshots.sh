#!/usr/bin/env bash
# Regenerates the README's screenshot strip and the docs' pictures: the
# first launch played by docs/screenshots/tour.play, at the game's own
# 720x1280 (docs/screenshots/) and again at a narrower portrait screen,
# 600x1200 (docs/screenshots/600x1200/), so a layout that only fits one
# shape shows. Each run starts on a fresh data folder. Run after a release
# build.
set -euo pipefail
cd "$(dirname "$0")/.."
shoot() {
    local size=$1 out=$2
    mkdir -p "$out"
    build/release/squishlab --headless --window "$size" \
        --script docs/screenshots/tour.play \
        --screenshot "$out/startup.png" --at 0.5 \
        --screenshot "$out/splash.png" --at 5 \
        --screenshot "$out/consent.png" --at 11.4 \
        --screenshot "$out/menu.png" --at 13.3 \
        --screenshot "$out/selection.png" --at 16.5 \
        --screenshot "$out/offer.png" --at 17.9 \
        --screenshot "$out/loading.png" --at 18.7 \
        --strip "$out/strip.png" >/dev/null
}
shoot 720x1280 docs/screenshots
shoot 600x1200 docs/screenshots/600x1200
echo "screenshots written to docs/screenshots/ and docs/screenshots/600x1200/"
# The free-play scenes mid-play (docs/freeplay.md).
build/release/squishlab --headless --window 720x1280 \
    --script docs/screenshots/freeplay.play \
    --screenshot docs/screenshots/freeplay_poking.png --at 1.6 \
    --screenshot docs/screenshots/freeplay_popit.png --at 2.4 \
    --screenshot docs/screenshots/freeplay_squeeze.png --at 2.7 \
    --screenshot docs/screenshots/freeplay_stretch.png --at 3.75 \
    --screenshot docs/screenshots/freeplay_racket.png --at 5.55 \
    --screenshot docs/screenshots/freeplay_lipstick.png --at 8.2 \
    --strip docs/screenshots/freeplay_strip.png >/dev/null
echo "free-play screenshots written to docs/screenshots/freeplay_*.png"
