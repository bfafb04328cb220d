# The two entry points for a newcomer: `make run` plays the game, `make test` builds and runs every test.
# Both install what they need first (Debian packages, through scripts/install-deps). `make package` makes the
# Debian packages (docs/install.md).

# build/release is the presets' "release" (CMakePresets.json): the same folder, the same build type.
BUILD ?= build/release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
ARGS ?=
SECONDS ?= 60

.PHONY: deps configure build run test bench fuzz package clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-game $(BUILD) $(ARGS)

test: build
	bash scripts/run-tests $(BUILD)

bench: build
	for b in $(BUILD)/*_bench; do $$b; done

# The Debian packages of the game and of devservices, in BUILD (cpack -G DEB).
package: build
	cd $(BUILD) && cpack -G DEB

# Runs every fuzz target of fuzz/ for SECONDS each, JOBS at once (clang, in build/fuzz; docs/robustness.md).
fuzz: deps
	bash scripts/run-fuzz -j $(JOBS) $(SECONDS)

clean:
	rm -rf build
