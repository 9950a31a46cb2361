#!/usr/bin/env bash
# Runs the fuzz target for a bounded time: fuzz/lance.sh BUILD_DIR SECONDS.
# New inputs gather in BUILD_DIR/fuzz/corpus (kept between runs); a finding
# is written to BUILD_DIR/fuzz/ and ends the run with a non-zero status.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
secondes="${2:-120}"
cible="$build/rm_fuzz_mois"
[ -x "$cible" ] || { echo "no fuzz target at $cible (configure with RM_FUZZ=ON, clang)" >&2; exit 2; }

mkdir -p "$build/fuzz/corpus"
journal="$build/fuzz/journal.txt"
statut=0
"$cible" "$build/fuzz/corpus" "$racine/fuzz/corpus" "$racine/fuzz/regressions" \
  -dict="$racine/fuzz/export.dict" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$secondes" -print_final_stats=1 -artifact_prefix="$build/fuzz/" \
  >"$journal" 2>&1 || statut=$?

# The last coverage line and the final statistics.
grep -E '^#[0-9]+' "$journal" | tail -n 1 || true
grep -E '^stat::' "$journal" || true
if [ "$statut" -ne 0 ]; then
  tail -n 60 "$journal"
  echo "fuzz: finding (status $statut); the input is in $build/fuzz/" >&2
  ls "$build"/fuzz/crash-* "$build"/fuzz/leak-* "$build"/fuzz/timeout-* "$build"/fuzz/oom-* 2>/dev/null >&2 || true
  exit 1
fi
