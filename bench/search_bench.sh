#!/bin/sh
# Search benchmark: builds (make bench), generates the logbook once (shared
# with store_bench.sh) and times the find dialog's search pass against
# Debian's sqlite3 on the same file.
#   bench/search_bench.sh [N]        N receptions, default 1000000
set -e
cd "$(dirname "$0")/.."
N=${1:-1000000}
DIR=build/bench/logbook-$N
mkdir -p build
make bench >build/bench-make.log 2>&1 || { tail -30 build/bench-make.log; exit 1; }
mkdir -p "$DIR"
if [ ! -f "$DIR/Tavorin.Dat" ] || [ -f "$DIR/.incomplete" ]; then
  touch "$DIR/.incomplete"
  build/bench/bench/store_bench generate "$DIR/Tavorin.Dat" "$N"
  rm -f "$DIR/.incomplete"
fi
build/bench/bench/search_bench "$DIR/Tavorin.Dat"
