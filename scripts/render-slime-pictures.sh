#!/usr/bin/env bash
# Renders the pictures of docs/slime.md into docs/slime/, offscreen at
# 720x1280 with the game's own renderer: the sandbox slime at rest, pressed
# (a finger held on it for 0.6 s) and released (0.5 s after lifting), and
# the sandbox with its slime in each look (wet, glitter, gold, clear). The
# look variants are the SandboxSquish scene with the slime's material
# swapped, written into a temporary content folder that borrows the game's
# resources. Run after a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=docs/slime
game=build/release/squishlab
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
mkdir -p "$content/scenes" "$out"
ln -s "$root/resources" "$content/resources"
ln -s "$root/config" "$content/config"
cp scenes/sandbox_squish.yaml "$content/scenes/"
echo '  - {name: "SandboxSquish", file: sandbox_squish.yaml}' > "$content/scenes/list"
for look in wet glitter gold clear; do
    material=sandbox/slime_$look
    [ "$look" = wet ] && material=sandbox/slime_green
    sed "s|\"sandbox/slime_green\"|\"$material\"|" scenes/sandbox_squish.yaml \
        > "$content/scenes/look_$look.yaml"
    echo "  - {name: \"Look_$look\", file: look_$look.yaml}" >> "$content/scenes/list"
done
{ echo 'scenes:'; cat "$content/scenes/list"; } > "$content/scenes/build.yaml"

run() {
    SDL_VIDEODRIVER=offscreen "$game" --content-dir "$content" --window 720x1280 "$@" >/dev/null
}

# Rest, pressed and released: a finger on the slime from 0.5 s to 1.1 s.
printf 'seconds 0.5\npress slime\nseconds 0.6\nrelease\nseconds 1\n' > "$content/press.play"
run --scene SandboxSquish --script "$content/press.play" \
    --screenshot "$out/rest.png" --at 0.4 \
    --screenshot "$out/pressed.png" --at 1.0 \
    --screenshot "$out/released.png" --at 1.6
for look in wet glitter gold clear; do
    run --scene "Look_$look" --screenshot "$out/$look.png" --at 0.8
done
echo "pictures written to $out/"
