#!/usr/bin/env bash
# Makes the seeds of the sound_load_fuzz target anew in
# fuzz/corpus/sound_load_fuzz/ (or the folder given, which is emptied
# first): builds tools/sound_seeds.cpp against libvorbisenc and libFLAC
# (libvorbis-dev, libflac-dev) and runs it. The seeds are the same on every
# run (the same libvorbis and libFLAC versions given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-fuzz/corpus/sound_load_fuzz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -Wall -Wextra -I. tools/sound_seeds.cpp -o "$work/sound_seeds" \
  $(pkg-config --cflags --libs vorbisenc vorbis ogg flac)
rm -rf "$out"
mkdir -p "$out"
"$work/sound_seeds" "$out"
