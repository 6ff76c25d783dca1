#!/usr/bin/env bash
# Runs the README's recipe for one's own data, line by line as it stands there, on the rice example,
# in the folder own_data. Says nothing when every step succeeds and prints nothing on standard error;
# otherwise shows the step and what it printed, and fails.
source "$(dirname "$0")/common.sh"

build build >/dev/null
export PATH="$PWD/build/bin:$PATH"
recipe=$(awk '/^## / { section = $0 } section == "## Your own data" && /^```/ { inside = !inside; next }
              inside' README.md)
if [ -z "$recipe" ]; then
    echo "The README holds no recipe under \"Your own data\"" >&2
    exit 1
fi
rm -rf own_data
mkdir own_data
cp examples/rice.map examples/rice.raw own_data
cd own_data

# fail LINE REASON: shows what the step printed.
fail() {
    printf 'The recipe of the README fails at\n  %s\n%s\n' "$1" "$2" >&2
    cat output >&2
    exit 1
}

while IFS= read -r line; do
    bash -c "$line" >output 2>errors || fail "$line" "It exits with $?:"
    [ ! -s errors ] || { cat errors >>output; fail "$line" "It prints on standard error:"; }
    # The files that the line's remark names, such as "writes rice.cro", must be there.
    for file in $(grep -o '#.*' <<<"$line" | grep -oE '\brice\.[a-z0-9]+\b' || true); do
        [ -s "$file" ] || fail "$line" "It writes no $file."
    done
done <<<"$recipe"

# Height has a QTL planted on chromosome 1, the strongest of the example.
awk '/^-start model/ { exit } /^-k/ { trait++ } trait == 1 && /^ / && NF == 10 && $2 == 1 { found = 1 }
     END { exit !found }' rice.sdn ||
    fail "Sardeen -A" "Its estimates hold no QTL of height on chromosome 1:"
