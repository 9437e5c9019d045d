#!/usr/bin/env bash
# Runs clang-tidy over our code with the optimised build's compile commands, and fails on any finding.
# Usage: scripts/tidy.sh [FOLDER...]      All of our folders by default; JOBS=N limits the parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build.sh

install_packages "${BUILD_PACKAGES[@]}" "${TIDY_PACKAGES[@]}"
# The generated sources and headers must exist before a file that includes them can be read.
build default image tests benchmarks

# clang knows not every g++ option: drop the one that it refuses, and let it pass over the warnings that it lacks.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed 's/ -fno-gnu-unique//g' build/compile_commands.json >"$commands/compile_commands.json"

folders=("$@")
((${#folders[@]})) || folders=(platform outside sim host system laser filelink updater enhance camera wlan netcfg bluetooth
                                apps tools examples bench tests)
pattern=$(IFS='|' && echo "${folders[*]}")
run-clang-tidy-16 -p "$commands" -quiet -j "${JOBS:-$(nproc)}" -extra-arg=-Wno-unknown-warning-option \
  "^$PWD/($pattern)/"
