#!/usr/bin/env bash
# The random player over every scene of the build list, SEEDS seeds of
# SECONDS of game time each, at frame steps of 1/30, 1/60 and 1/120 s, JOBS
# runs at a time, with the given build (release by default):
#
#   scripts/soak.sh [SEEDS] [SECONDS] [JOBS] [BUILD]
#   scripts/soak.sh 1000 60 4            # the full soak
#   scripts/soak.sh 20 60 2 build/asan   # a share under the sanitizers
#
# Each finding leaves its replay script in the output folder (soak-out/ by
# default, SOAK_OUT to change it); the summary gives runs, findings and the
# game time played. The offline download scene is left out: with no
# content server it is a known dead end. Exit status 1 when anything was
# found.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-10}
seconds=${2:-60}
jobs=${3:-2}
build=${4:-build/release}
out=${SOAK_OUT:-soak-out}
mkdir -p "$out"
scenes=$(sed -n 's/^  - {name: "\([^"]*\)".*/\1/p' scenes/build.yaml | grep -v '^content_download_scene$')

run_one() {
    local scene=$1 step=$2 seed=$3 build=$4 seconds=$5 out=$6
    local tag
    tag=$(printf '%s' "$scene-$step-$seed" | tr -c 'A-Za-z0-9_-' '_')
    if "$build/squishlab" --headless --content-dir . --scene "$scene" --step "$step" --monkey "$seconds" \
        --seed "$seed" --replay "$out/$tag.play" >"$out/$tag.log" 2>&1; then
        rm -f "$out/$tag.log"
        echo "ok"
    else
        echo "finding $scene step $step seed $seed: $out/$tag.play"
    fi
}
export -f run_one

start=$(date +%s)
results=$(while IFS= read -r scene; do
    for step in 1/30 1/60 1/120; do
        for seed in $(seq 1 "$seeds"); do
            printf '%s\t%s\t%s\n' "$scene" "$step" "$seed"
        done
    done
done <<<"$scenes" | xargs -P "$jobs" -d '\n' -I{} bash -c \
    'IFS=$'"'"'\t'"'"' read -r sc st se <<<"{}"; run_one "$sc" "$st" "$se" '"'$build' '$seconds' '$out'")
runs=$(grep -c . <<<"$results" || true)
findings=$(grep -c '^finding' <<<"$results" || true)
grep '^finding' <<<"$results" || true
scene_count=$(grep -c . <<<"$scenes")
echo "soak: $scene_count scenes x 3 steps x $seeds seeds = $runs runs of $seconds s" \
     "($(( runs * seconds / 3600 )) h of game time) in $(( $(date +%s) - start )) s; findings: $findings"
[ "$findings" -eq 0 ]
