#!/bin/sh
# Logbook store benchmark: builds (make bench), generates the logbook once
# and times a country find against Debian's sqlite3 on the same file.
#   bench/store_bench.sh [N]        N receptions, default 1000000
# The file is kept in build/bench/logbook-N/Tavorin.Dat for later runs.
set -e
cd "$(dirname "$0")/.."
N=${1:-1000000}
BIN=build/bench/bench/store_bench
DIR=build/bench/logbook-$N
mkdir -p build
make bench >build/bench-make.log 2>&1 || { tail -30 build/bench-make.log; exit 1; }
mkdir -p "$DIR"
if [ ! -f "$DIR/Tavorin.Dat" ] || [ -f "$DIR/.incomplete" ]; then
  touch "$DIR/.incomplete"
  "$BIN" generate "$DIR/Tavorin.Dat" "$N"
  rm -f "$DIR/.incomplete"
fi
/usr/bin/time -f "peak memory of the run (time -f %%M): %M kB" "$BIN" run "$DIR/Tavorin.Dat"
