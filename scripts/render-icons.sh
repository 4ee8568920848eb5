#!/usr/bin/env bash
# Renders the game's icon (app/icons/app_icon.yaml, a slime face) at the
# usual sizes into app/icons/, offscreen, with the game's own renderer. The
# icon scene is no scene of the game: it gets a content folder of its own
# that borrows the game's resources. Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
mkdir -p "$content/scenes"
ln -s "$root/resources" "$content/resources"
ln -s "$root/config" "$content/config"
cp app/icons/app_icon.yaml "$content/scenes/"
echo 'scenes: [{name: "AppIcon", file: app_icon.yaml}]' > "$content/scenes/build.yaml"
for size in 16 32 48 64 128 256; do
    SDL_VIDEODRIVER=offscreen build/release/squishlab --content-dir "$content" --scene AppIcon \
        --window "${size}x${size}" --screenshot "app/icons/squishlab-${size}.png" --at 0.1 >/dev/null
done
echo "icons written to app/icons/"
