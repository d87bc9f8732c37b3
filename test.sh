#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the GoogleTest suites
# in a normal build and in an AddressSanitizer + UndefinedBehaviorSanitizer
# build, then each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh --tests

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd build-asan && ctest --output-on-failure -j"$jobs")

if command -v clang++ >/dev/null && ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets"
  CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$jobs"
  # The targets share one time budget, at least 20 s each.
  targets=$(ls fuzz/*.cpp | wc -l)
  seconds=${VORN_FUZZ_SECONDS:-$(( ${VORN_FUZZ_BUDGET:-360} / targets ))}
  [ "$seconds" -ge 20 ] || seconds=20
  # Each target runs with the flags tools/fuzz-target.sh gives every target
  # and its own from fuzz/<name>.flags. A crash, sanitizer report, hang (30 s
  # on one input), memory blow-up (2 GiB, or an allocation past a target's
  # own bound) or leak fails the run; the log's end tells which.
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    echo "-- $name for ${seconds}s"
    if (cd build-fuzz && ../tools/fuzz-target.sh . "$name" "$seconds" "corpus/$name" >"$name.log" 2>&1); then
      tail -n 3 "build-fuzz/$name.log"
    else
      tail -n 60 "build-fuzz/$name.log"
      echo "$name failed: build-fuzz/$name.log, its input in build-fuzz/" >&2
      exit 1
    fi
  done
fi
echo "All test stages passed"
