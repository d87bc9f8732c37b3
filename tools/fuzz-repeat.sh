#!/usr/bin/env bash
# Runs fuzz targets' test-command budget again and again, each run from the
# shipped seeds alone (a fresh copy of fuzz/corpus/NAME/) with the flags the
# test command uses, and reports every run that fails: the fuzz stage must
# not fail at random. Runs go in parallel; each keeps its log and the input
# that failed it in the work folder.
#
# Usage: tools/fuzz-repeat.sh [-n RUNS] [-j PARALLEL] [-s SECONDS] [-b BUILD]
#                             [-w WORK] [-x TARGET]... [TARGET...]
#   -n  runs of each target (20)
#   -j  runs at a time (4)
#   -s  seconds a run (the test command's share: VORN_FUZZ_BUDGET, 360,
#       over the number of targets, at least 20)
#   -b  the fuzz build (build-fuzz; made with -DVORN_FUZZ=ON)
#   -w  the work folder (a new one under /tmp)
#   -x  leave this target out
# Without TARGETs every fuzz/*.cpp is run. Exits 1 when a run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=20 parallel=4 seconds="" build="$root/build-fuzz" work="" skip=()
while getopts "n:j:s:b:w:x:" option; do
  case $option in
    n) runs=$OPTARG ;;
    j) parallel=$OPTARG ;;
    s) seconds=$OPTARG ;;
    b) build=$(cd "$OPTARG" && pwd) ;;
    w) work=$OPTARG ;;
    x) skip+=("$OPTARG") ;;
    *) sed -n '2,18p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
all=()
for src in "$root"/fuzz/*.cpp; do all+=("$(basename "$src" .cpp)"); done
if [ -z "$seconds" ]; then
  seconds=$(( ${VORN_FUZZ_BUDGET:-360} / ${#all[@]} ))
  [ "$seconds" -ge 20 ] || seconds=20
fi
[ $# -gt 0 ] || set -- "${all[@]}"
targets=()
for name in "$@"; do
  case " ${skip[*]-} " in *" $name "*) continue ;; esac
  [ -x "$build/$name" ] || { echo "no target $build/$name" >&2; exit 2; }
  targets+=("$name")
done
[ -n "$work" ] || work=$(mktemp -d /tmp/fuzz-repeat.XXXXXX)
mkdir -p "$work"
echo "${#targets[@]} targets, $runs runs each of ${seconds}s, $parallel at a time, in $work"

# One run: a fresh corpus, artifacts and log in its own folder.
run_one() {
  local name=$1 i=$2 dir="$work/$1/$2"
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  if (cd "$dir" && "$root/tools/fuzz-target.sh" "$build" "$name" "$seconds" corpus -artifact_prefix="$dir/" \
      >"$dir/log" 2>&1); then
    echo 0 >"$dir/status"
  else
    echo $? >"$dir/status"
  fi
}

active=0
for name in "${targets[@]}"; do
  for i in $(seq 1 "$runs"); do
    if [ "$active" -ge "$parallel" ]; then
      wait -n || true
      active=$((active - 1))
    fi
    run_one "$name" "$i" &
    active=$((active + 1))
  done
done
wait

failed=0
for name in "${targets[@]}"; do
  bad=0
  for i in $(seq 1 "$runs"); do
    dir="$work/$name/$i"
    status=$(cat "$dir/status" 2>/dev/null || echo "?")
    [ "$status" = 0 ] && continue
    bad=$((bad + 1))
    # The first report that ended the run: a report the target let go on
    # (it says so on a line of its own) is passed over.
    why=$(awk '/ERROR: |SUMMARY: |ALARM|out-of-memory|deadly signal/ { if (held == "") held = $0 }
               /goes on\.\)$/ { held = "" }
               END { print held }' "$dir/log")
    [ -n "$why" ] || why="exit $status"
    input=$(ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2>/dev/null | head -n 1 || true)
    echo "  $name run $i: $why${input:+ ($input)}"
  done
  echo "$name: $bad of $runs runs failed"
  [ "$bad" -eq 0 ] || failed=1
done
exit "$failed"
