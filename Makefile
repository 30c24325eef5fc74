# The two everyday commands: `make run` starts the program, `make test` runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps test run bench package install build-test build-release

deps:
	bash scripts/install-deps.sh

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON
	cmake --build build/test -j$(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j$(JOBS)

build-release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/release -j$(JOBS)

run: build-release
	cd build/release/app && ./LumoStudio

# Measures, next to its floor, what a click, a start and a compile cost.
bench: deps
	bash bench/run-benchmarks.sh

# A Debian package of the release build, and installing that build here.
package: build-release
	cd build/release && cpack -G DEB

install: build-release
	cmake --install build/release
