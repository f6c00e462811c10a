#!/bin/sh
# Search benchmark: builds (make bench), generates the logbook once (shared
# with store_bench.sh) and times the find dialog's search pass against
# Debian's sqlite3 on the same file.
#   bench/search_bench.sh [N]        N receptions, default 1000000
set -e
N=${1:-1000000}
. "$(dirname "$0")/logbook.sh"
build/bench/bench/search_bench "$DIR/Tavorin.Dat"
