#!/usr/bin/env bash
# Builds everything and runs the tests. Usage: scripts/test.sh [BUILD_FOLDER [CMAKE_OPTION...]]
source "$(dirname "$0")/common.sh"

folder=${1:-build}
require "$(compiler)" make cmake libgtest-dev
build "$folder" -DVINTARA_TESTS=ON "${@:2}"
ctest --test-dir "$folder" --parallel "$jobs" --output-on-failure --no-tests=error
