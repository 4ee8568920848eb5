#!/usr/bin/env bash
# Pictures of the DIY follow-up toys and the mixing sandbox, played by
# docs/screenshots/diy-followups.play at 720x1280 (docs/screenshots/diy/)
# and at 600x1200 (docs/screenshots/diy/600x1200/), joined in a strip.
# Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
shoot() {
    local size=$1 out=$2
    mkdir -p "$out"
    build/release/squishlab --headless --window "$size" \
        --script docs/screenshots/diy-followups.play \
        --screenshot "$out/pressing-machine.png" --at 2.7 \
        --screenshot "$out/jelly.png" --at 4.3 \
        --screenshot "$out/colouring.png" --at 8.1 \
        --screenshot "$out/mixing-sandbox.png" --at 12.4 \
        --strip "$out/followups-strip.png" >/dev/null
}
shoot 720x1280 docs/screenshots/diy
shoot 600x1200 docs/screenshots/diy/600x1200
echo "pictures written to docs/screenshots/diy/ and docs/screenshots/diy/600x1200/"
