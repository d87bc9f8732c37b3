#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
# This script as the caller can run it again from where they are.
self="$0"
case "$self" in */*) ;; *) self="./$self" ;; esac
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  why="DISPLAY is not set"
  if [ -n "${DISPLAY+set}" ]; then why="DISPLAY is empty"; fi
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
      echo "play.sh: no display ($why); to play without one, as root run: $install; then run: $run" >&2
      exit 1
    fi
  fi
  echo "play.sh: no display ($why); to play without one, run: $run" >&2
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
# Run by another program (xvfb-run), this script is in that program's process
# group, and so is xvfb-run's X server; on a line piped into tee, tee is in it
# too. Ctrl+C would end them under the game, which then dies of the lost
# connection or of the closed pipe. So when this script's group holds the
# terminal and others may share it (another program leads it, or the output
# is not the terminal), the game runs as a job of its own, whose process
# group alone gets the terminal and its Ctrl+C; its output goes where this
# script's goes. The fields of /proc/PID/stat after the command name: state,
# parent, process group, session, terminal, the terminal's foreground group.
stat="$(cat "/proc/$$/stat" 2>/dev/null || true)"
read -r _ _ group _ tty foreground _ <<<"${stat##*) }"
shared=no
if [ "$group" != "$$" ] || [ ! -t 1 ] || [ ! -t 2 ]; then shared=yes; fi
if [ "$shared" = yes ] && [ -n "$group" ] && [ "${tty:-0}" != 0 ] && [ "$foreground" = "$group" ] &&
  (: </dev/tty) 2>/dev/null; then
  # bash hands the terminal to its jobs through its standard error: that is
  # the terminal from here on, and the game's stays what it was.
  exec {err}>&2 2>/dev/tty
  set -m +e
  ./build/gorblin 2>&"$err" {err}>&-
  status=$?
  # Ctrl+Z stopped the game alone: stop the group it left too, so that the
  # caller's shell sees the job stopped, and go on with the game on fg.
  # bash leaves every loop around a foreground job that stops, but none of
  # the caller's from inside a function: the fg is in one.
  resume() { fg >/dev/null; }
  while [ -n "$(jobs -sp)" ]; do
    kill -TSTP -- "-$group"
    resume
    status=$?
  done
  exit "$status"
fi
exec ./build/gorblin
