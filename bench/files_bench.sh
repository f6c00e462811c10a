#!/bin/sh
# Export and import benchmark: builds (make bench), fills a logbook with N
# tagged receptions and times every export and import (goal: each under
# 5 s for 100000). Prints wall and processor time; on a busy shared machine
# the processor time is the steadier figure.
#   bench/files_bench.sh [N]        N receptions, default 100000
set -e
cd "$(dirname "$0")/.."
N=${1:-100000}
mkdir -p build
make bench >build/bench-make.log 2>&1 || { tail -30 build/bench-make.log; exit 1; }
build/bench/bench/files_bench build/bench/files-$N "$N"
