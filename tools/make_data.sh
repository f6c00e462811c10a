#!/usr/bin/env bash
# Regenerates the shipped data files in data/ (WORLDS.DAT needs node and npm).
# DirecLst.ARR needs them too (tools/make_direclst/).
set -euo pipefail
cd "$(dirname "$0")"
for gen in make_ctrylst make_langlst make_modlst make_timlst make_errchk make_direclst make_prespnum make_skedcode; do
  python3 "$gen.py"
done
(cd make_worlds && npm ci --no-audit --no-fund --silent && node make_worlds.js)
