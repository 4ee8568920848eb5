#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go
# to the game, e.g. scripts/play.sh --scene main_menu_s
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target squishlab
exec build/release/squishlab "$@"
