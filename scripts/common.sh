# Shared by the scripts. Sourcing it moves to the top of the project.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Builds, tests and formatting run this many jobs at once: every processor, unless
# CMAKE_BUILD_PARALLEL_LEVEL says otherwise.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(getconf _NPROCESSORS_ONLN)}

is_available() {
    case $1 in
        g++ | clang) command -v "${CXX:-c++}" >/dev/null ;;
        libgtest-dev) echo '#include <gtest/gtest.h>' | "${CXX:-c++}" -std=c++20 -E -x c++ - &>/dev/null ;;
        *) command -v "$1" >/dev/null ;;
    esac
}

# The Debian package of the compiler that CXX names.
compiler() {
    case ${CXX:-c++} in
        clang*) echo clang ;;
        *) echo g++ ;;
    esac
}

# require PACKAGE...: on Debian installs those that are missing; elsewhere names them and stops.
require() {
    local package missing=() as_root=()
    for package; do
        is_available "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install these, given by their Debian names, and run again: ${missing[*]}" >&2
        exit 1
    fi
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# build FOLDER [CMAKE_OPTION...]
build() {
    require "$(compiler)" make cmake
    cmake -S . -B "$@" --log-level=WARNING
    cmake --build "$1" --parallel "$jobs"
}
