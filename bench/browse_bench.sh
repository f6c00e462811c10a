#!/bin/sh
# Browse benchmark: builds (make bench), generates the logbook once (shared
# with store_bench.sh) and pages through both tag lists, as found and
# across rows whose tag was changed in the list.
#   bench/browse_bench.sh [N] [PAGES]   N receptions, default 1000000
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
/usr/bin/time -f "peak memory of the run (time -f %%M): %M kB" build/bench/bench/browse_bench "$DIR/Tavorin.Dat" ${2:-1000}
