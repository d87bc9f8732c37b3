#!/usr/bin/env bash
# Runs one libFuzzer target of a fuzz build for a number of seconds on a
# corpus folder, as the test command does: inputs of up to 64 KiB, a hang
# bound of 30 s on one input and a memory bound of 2 GiB, the target's
# dictionary (fuzz/NAME.dict) and its own flags (fuzz/NAME.flags: flags
# separated by spaces or lines, "#" starts a comment). The corpus is filled
# with the shipped seeds (fuzz/corpus/NAME/) that it lacks. Further flags
# after the corpus go to the fuzzer. The exit status is the fuzzer's: a
# crash, sanitizer report, hang, memory blow-up or leak fails the run.
#
# Usage: tools/fuzz-target.sh BUILD-FOLDER NAME SECONDS CORPUS-FOLDER [FLAG...]
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 BUILD-FOLDER NAME SECONDS CORPUS-FOLDER [FLAG...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
name=$2
seconds=$3
mkdir -p "$4"
corpus=$(cd "$4" && pwd)
shift 4

if [ -d "$root/fuzz/corpus/$name" ]; then
  cp -n "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
fi
flags=(-max_len=65536 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048)
[ -f "$root/fuzz/$name.dict" ] && flags+=("-dict=$root/fuzz/$name.dict")
if [ -f "$root/fuzz/$name.flags" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    read -ra words <<<"${line%%#*}"
    flags+=(${words[@]+"${words[@]}"})
  done <"$root/fuzz/$name.flags"
fi
exec "$build/$name" "${flags[@]}" "$@" "$corpus"
