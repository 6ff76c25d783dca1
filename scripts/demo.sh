#!/usr/bin/env bash
# Builds the programs, and takes a simulated cross through all eight of them in the folder demo.
source "$(dirname "$0")/common.sh"

echo "Building..."
build build >/dev/null
export PATH="$PWD/build/bin:$PATH"
rm -rf demo
mkdir demo
cp examples/maize.map examples/maize.qtls demo
cd demo

# step REMARK COMMAND...: -A skips the menu, -V the progress messages.
step() {
    printf '\n# %s\n$ %s -A -V\n' "$1" "${*:2}"
    "${@:2}" -A -V
}

step "Turn the hand-written QTL into a model. Later runs remember the stem maize." \
    Drovik -X maize -i maize.qtls -s 1
step "Simulate an F2 of 300." Tambrel -c SF2 -n 300 -H 0.5 -s 20261
step "Test every marker on its own. Trait 3 of 2 means all of them." Kolvane -t 3 -s 1
step "Rank the markers by stepwise regression." Wirrel -t 3 -F 0.001 -B 0.001 -s 1
step "Scan the genome, with the best-ranked markers as background." Emtoran -t 3 -M 6 -d 1 -s 1
step "Scan for both traits jointly." Pelloran -t 3 -I 30 -s 1
step "Permute the first trait 200 times, for a threshold." Emtoran -t 1 -r 200 -s 1
step "Turn the peaks above that threshold into estimates." Sardeen -s 1
step "Search for a model of several QTL." Ombrisk -t 3 -S 1 -s 1

# Each gives one line per QTL: trait, chromosome, cM, source, additive and dominance effect.
planted() {
    awk '/^[a-z]+ [0-9]+$/ { trait++ } trait && NF == 4 { print trait, $1, $2, "planted", $3, $4 }' \
        maize.qtls
}
peaks() {
    awk '/^-start model/ { exit } /^-k/ { trait++ }
         /^ / && NF == 10 { print trait, $2, $4, "Sardeen", $6, $7 }' maize.sdn
}
searched() {
    awk '/Estimates of QTL positions/ { trait++ }
         NF != 8 || $3 ~ /\./ { next }
         $2 == "A" { additive = $7 }
         $2 == "D" { print trait, $3, $5, "Ombrisk", additive, $7 }' maize.mim
}

printf '\n%5s %10s %7s  %-8s %8s %9s\n' trait chromosome cM "" additive dominance
{ planted; peaks; searched; } | sort -s -n -k1,1 -k2,2 |
    awk '$1 " " $2 != group { group = $1 " " $2; print "" }
         { printf "%5d %10d %7.1f  %-8s %8.2f %9.2f\n", $1, $2, $3, $4, $5, $6 }'
printf '\nSardeen lists every top of the curve above the threshold, so a QTL can show more than once.'
printf '\nAll files are in %s.\n' "$PWD"
