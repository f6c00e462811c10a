#!/bin/sh
# Browse benchmark: builds (make bench), generates the logbook once (shared
# with store_bench.sh) and pages through both tag lists, as found and
# across rows whose tag was changed in the list.
#   bench/browse_bench.sh [N] [PAGES]   N receptions, default 1000000
set -e
N=${1:-1000000}
. "$(dirname "$0")/logbook.sh"
/usr/bin/time -f "peak memory of the run (time -f %%M): %M kB" build/bench/bench/browse_bench "$DIR/Tavorin.Dat" ${2:-1000}
