#!/usr/bin/env bash
# Regenerates the shipped list and message files in data/.
set -euo pipefail
cd "$(dirname "$0")"
for gen in make_ctrylst make_langlst make_modlst make_timlst make_errchk; do
  python3 "$gen.py"
done
