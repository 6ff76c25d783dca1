#!/usr/bin/env bash
# Formats the sources; with --check it only tells whether they are formatted.
source "$(dirname "$0")/common.sh"

# Other versions of the formatter break some lines differently.
formatter=clang-format-14
require $formatter
action=(-i)
[ "${1:-}" != --check ] || action=(--dry-run --Werror)
find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 20 -P "$jobs" $formatter "${action[@]}"
