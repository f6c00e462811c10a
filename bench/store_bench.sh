#!/bin/sh
# Logbook store benchmark: builds (make bench), generates the logbook once
# and times a country find against Debian's sqlite3 on the same file.
#   bench/store_bench.sh [N]        N receptions, default 1000000
# The file is kept in build/bench/logbook-N/Tavorin.Dat for later runs.
set -e
N=${1:-1000000}
. "$(dirname "$0")/logbook.sh"
/usr/bin/time -f "peak memory of the run (time -f %%M): %M kB" build/bench/bench/store_bench run "$DIR/Tavorin.Dat"
