#!/usr/bin/env bash
# Builds the programs and times them on simulated data. The timing takes about three minutes.
source "$(dirname "$0")/common.sh"

build build >/dev/null
cmake --build build --target bench >/dev/null

export PATH="$PWD/build/bin:$PATH"
bench=$PWD/build/bench/bench
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
"$bench"
