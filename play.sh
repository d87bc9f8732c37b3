#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
# This script as the caller can run it again from where they are.
self="$0"
case "$self" in */*) ;; *) self="./$self" ;; esac
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  # The hint works as printed: it installs first what is missing.
  # The server must not reset when SDL's display probe disconnects, or the
  # window that follows may find it gone.
  run="xvfb-run -a -s '-screen 0 800x600x24 -noreset' $(printf '%q' "$self")"
  # One install for all that is missing: Xvfb and the build's packages, so
  # that the game then builds and runs without asking again.
  missing=""
  if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
    missing="xvfb xauth"
  fi
  build="$(./tools/install-deps.sh --missing)"
  missing="${missing}${missing:+${build:+ }}${build}"
  if [ -n "$missing" ]; then
    install="apt-get update && apt-get install -y $missing"
    if [ "$(id -u)" -eq 0 ]; then
      run="$install && $run"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      run="sudo apt-get update && sudo apt-get install -y $missing && $run"
    else
      echo "play.sh: no display (DISPLAY is not set); to play without one, as root run: $install; then run: $run" >&2
      exit 1
    fi
  fi
  echo "play.sh: no display (DISPLAY is not set); to play without one, run: $run" >&2
  exit 1
fi
# With a display, SDL's x11 driver: an X server that cannot be reached then
# ends the game with one clear message, where SDL would fall back to drawing
# into the terminal. A driver the user chose is kept.
if [ -n "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  export SDL_VIDEODRIVER=x11
fi
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target gorblin
# Run by another program (xvfb-run), this script is in its process group, and
# so is xvfb-run's X server: Ctrl+C would end the server under the game, which
# then dies of the lost connection. Then the game runs as a job of its own, in
# a process group that alone gets the terminal and its Ctrl+C. The fields of
# /proc/PID/stat after the command name: state, parent, process group.
stat="$(cat "/proc/$$/stat" 2>/dev/null || true)"
read -r _ _ group _ <<<"${stat##*) }"
if [ -t 2 ] && [ -n "$group" ] && [ "$group" != "$$" ]; then
  set -m +e
  ./build/gorblin
  status=$?
  # Ctrl+Z stopped the game alone: stop the group it left too, so that the
  # caller's shell sees the job stopped, and go on with the game on fg.
  while [ -n "$(jobs -sp)" ]; do
    kill -TSTP -- "-$group"
    fg >/dev/null
    status=$?
  done
  exit "$status"
fi
exec ./build/gorblin
