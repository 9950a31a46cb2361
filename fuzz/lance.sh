#!/usr/bin/env bash
# Runs the fuzz targets for a bounded time in all: fuzz/lance.sh BUILD_DIR
# SECONDS, shared between the export's target (rm_fuzz_mois, half), the
# summary's (rm_fuzz_resume, a quarter) and the picture program's whole run
# with its earlier months (rm_fuzz_contexte, the rest). New inputs gather in
# BUILD_DIR/fuzz/corpus, BUILD_DIR/fuzz/corpus_resume and
# BUILD_DIR/fuzz/corpus_contexte (kept between runs); a finding is written to
# BUILD_DIR/fuzz/ and ends the run with a non-zero status.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
secondes="${2:-120}"
for cible in rm_fuzz_mois rm_fuzz_resume rm_fuzz_contexte; do
  [ -x "$build/$cible" ] || { echo "no fuzz target at $build/$cible (configure with RM_FUZZ=ON, clang)" >&2; exit 2; }
done
mkdir -p "$build/fuzz"

# lance TARGET SECONDS CORPUS DICTIONARY [MAX_LEN]: one target's run, its last coverage
# line and final statistics; status 1 on a finding.
lance() {
  local cible="$1" duree="$2" corpus="$3" dict="$4" longueur="${5:-8192}"
  local journal="$build/fuzz/journal-$cible.txt" statut=0
  mkdir -p "$build/fuzz/$corpus"
  echo "$cible, ${duree}s:"
  "$build/$cible" "$build/fuzz/$corpus" "$racine/fuzz/$corpus" "$racine/fuzz/regressions${corpus#corpus}" \
    -dict="$racine/fuzz/$dict" -max_len="$longueur" -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$duree" -print_final_stats=1 -artifact_prefix="$build/fuzz/" \
    >"$journal" 2>&1 || statut=$?
  grep -E '^#[0-9]+' "$journal" | tail -n 1 || true
  grep -E '^stat::' "$journal" || true
  if [ "$statut" -ne 0 ]; then
    tail -n 60 "$journal"
    echo "fuzz: $cible found something (status $statut); the input is in $build/fuzz/" >&2
    ls "$build"/fuzz/crash-* "$build"/fuzz/leak-* "$build"/fuzz/timeout-* "$build"/fuzz/oom-* 2>/dev/null >&2 || true
    return 1
  fi
}

resume=$((secondes / 4))
contexte=$((secondes / 4))
statut=0
lance rm_fuzz_mois $((secondes - resume - contexte)) corpus export.dict || statut=1
lance rm_fuzz_resume "$resume" corpus_resume resume.dict || statut=1
lance rm_fuzz_contexte "$contexte" corpus_contexte resume.dict 32768 || statut=1
exit "$statut"
