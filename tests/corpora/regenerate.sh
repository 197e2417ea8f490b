#!/usr/bin/env bash
# Regenerates the five corpora into a temporary directory and fails when they
# differ from the committed ones. Exit 77 (skipped) without the tools.
set -euo pipefail
root=$1
for tool in python3 as objcopy nm; do
  if ! command -v "$tool" >/dev/null; then
    echo "corpora_regenerate skipped: $tool not found (the generator needs python3 and GNU binutils)"
    exit 77
  fi
done
export PYTHONDONTWRITEBYTECODE=1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/corpusgen/corpusgen.py" --out "$out"
status=0
for program in conform-a conform-bn conform-os conform-stx conform-vx; do
  for file in source.txt expected.txt layout; do
    if ! diff -u "$root/corpora/$program/$file" "$out/$program/$file" > "$out/diff"; then
      echo "corpora/$program/$file differs from what tools/corpusgen generates:"
      head -40 "$out/diff"
      status=1
    fi
  done
done
exit $status
