#!/usr/bin/env bash
# Builds the fuzz targets and runs each for MINUTES (a fraction is allowed), or
# until RUNS executions when given, as many at once as the machine has cores.
# Each target starts from its seeds in tests/fuzz/corpus/<target>/ and from the
# inputs earlier runs kept in build/fuzz/corpus/<target>/; what a target finds
# goes to build/fuzz/findings/<target>/. Prints each target's executed runs and
# findings; fails when any target found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:?usage: fuzz.sh MINUTES [RUNS]}
runs=${2:--1}
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print (s < 1 ? 1 : s) }')
cd "$root"
nice -n 10 bash scripts/build.sh fuzz >/dev/null

targets=()
for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done

run_target() {
  local target=$1 seconds=$2 runs=$3
  local work=build/fuzz/corpus/$target findings=build/fuzz/findings/$target
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  # The journal rebuilds lists from records that may copy them again and
  # again: a tighter bound finds growth the general one would let pass.
  local memory=(-rss_limit_mb=2048)
  [ "$target" != journal ] || memory=(-rss_limit_mb=1024 -malloc_limit_mb=256)
  nice -n 10 "build/fuzz/bin/${target}_fuzz" -max_total_time="$seconds" -runs="$runs" -timeout=10 \
    "${memory[@]}" -print_final_stats=1 -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$target" \
    >"build/fuzz/$target.log" 2>&1 || true
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c "run_target {} $seconds $runs"

status=0
printf '%-20s %15s %9s\n' target runs findings
for target in "${targets[@]}"; do
  executed=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/$target.log" | tail -1 | grep -o '[0-9]*$' || true)
  found=$(find "build/fuzz/findings/$target" -type f | wc -l)
  printf '%-20s %15s %9s\n' "$target" "${executed:-?}" "$found"
  if [ "$found" -gt 0 ] || [ -z "$executed" ]; then status=1; fi
done
for target in "${targets[@]}"; do
  # What broke, and the input as Base64, so that a run elsewhere can be replayed here.
  if [ -n "$(find "build/fuzz/findings/$target" -type f)" ]; then
    echo "== $target" >&2
    grep -m1 -B3 -E '^==[0-9]+==( |)ERROR' "build/fuzz/$target.log" >&2 || true
    grep -m1 '^Base64:' "build/fuzz/$target.log" >&2 || true
  fi
done
[ "$status" -eq 0 ] || echo "Findings are in build/fuzz/findings/, the runs' output in build/fuzz/*.log" >&2
exit "$status"
