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
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    flags=()
    [ -f "fuzz/$name.dict" ] && flags+=("-dict=../fuzz/$name.dict")
    echo "-- $name for ${seconds}s"
    # pipefail: a crash, sanitizer report, hang (30 s on one input) or
    # memory blow-up (2 GiB) fails the run.
    # 64 KiB inputs reach faults that only long lines and big files show.
    (cd build-fuzz && ./"$name" -max_len=65536 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      ${flags[@]+"${flags[@]}"} "corpus/$name" 2>&1 | tail -n 3)
  done
fi
echo "All test stages passed"
