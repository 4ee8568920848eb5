#!/usr/bin/env bash
# Renders the game's icon (the "AppIcon" scene) at the usual sizes into
# app/icons/, offscreen, with the game's own renderer. Run after a release
# build: scripts/render-icons.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 32 48 64 128 256; do
    SDL_VIDEODRIVER=offscreen build/release/squishlab --scene AppIcon \
        --window "${size}x${size}" --screenshot "app/icons/squishlab-${size}.png" --at 0.1 >/dev/null
done
echo "icons written to app/icons/"
