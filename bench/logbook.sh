# Sourced by the logbook benchmarks: builds them (make bench) and generates
# the logbook of N receptions once, in build/bench/logbook-N/Tavorin.Dat,
# which the runs share and keep. Sets DIR to its folder.
#   N=1000; . bench/logbook.sh
cd "$(dirname "$0")/.."
DIR=build/bench/logbook-$N
mkdir -p build
make bench >build/bench-make.log 2>&1 || { tail -30 build/bench-make.log; exit 1; }
mkdir -p "$DIR"
if [ ! -f "$DIR/Tavorin.Dat" ] || [ -f "$DIR/.incomplete" ]; then
  touch "$DIR/.incomplete"
  build/bench/bench/store_bench generate "$DIR/Tavorin.Dat" "$N"
  rm -f "$DIR/.incomplete"
fi
