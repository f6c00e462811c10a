# Two entry points: `make run` and `make test`. Both install what is missing first.
JOBS ?= 2
PKGS := cmake g++ make pkg-config libncurses-dev libsqlite3-dev libgtest-dev libgmock-dev sqlite3 tmux \
        cups cups-client printer-driver-cups-pdf poppler-utils libpng-dev python3 \
        zlib1g-dev xterm xvfb x11-apps xdotool imagemagick scdoc dpkg-dev man-db tzdata libhamlib-utils
# Only `make deb` checks the package with lintian.
DEB_PKGS := lintian
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test install deb bench clean

# Installs those of the Debian packages $(1) that are missing.
install-missing = missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

deps:
	@$(call install-missing,$(PKGS))

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build build/release -j$(JOBS)

# The program keeps its own files in the directory it starts in: work/ here.
run: build
	mkdir -p work
	cd work && ../build/release/tavorin

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTAVORIN_SANITIZE=ON >/dev/null
	cmake --build build/test -j$(JOBS)
	cd build/test && ctest --output-on-failure -j$(JOBS)

install: build
	cmake --install build/release $(if $(PREFIX),--prefix $(PREFIX),)

# tavorin_VERSION_ARCH.deb here, for `apt install ./tavorin_*.deb`.
deb: deps
	@$(call install-missing,$(DEB_PKGS))
	cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build build/deb -j$(JOBS)
	rm -f build/deb/tavorin_*.deb
	cd build/deb && cpack -G DEB >/dev/null
	lintian --fail-on error build/deb/tavorin_*.deb
	cp build/deb/tavorin_*.deb .

bench: deps
	@dpkg -s libbenchmark-dev >/dev/null 2>&1 || (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libbenchmark-dev)
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVORIN_BENCH=ON >/dev/null
	cmake --build build/bench -j$(JOBS)

clean:
	rm -rf build
