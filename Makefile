# The two everyday commands are run.sh and test.sh, which need no make;
# `make run` and `make test` are the same, and the rest are for developers.
JOBS ?= $(shell nproc)

.PHONY: deps test run bench package install build-test build-release fuzz

deps:
	bash scripts/install-deps.sh run test

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON
	cmake --build build/test -j$(JOBS)

test:
	bash test.sh

run:
	bash run.sh

# Long runs of the tool chain's fuzz targets and the work reader's, side by
# side: FUZZ_RUNS inputs each, over FUZZ_WORKERS processes each. Findings stay
# in build/test/tests/fuzz.
FUZZ_RUNS ?= 10000000
FUZZ_WORKERS ?= 2
fuzz: build-test
	cd build/test/tests/fuzz && for target in compiler runtime; do \
	  nice ./$${target}_fuzz -fork=$(FUZZ_WORKERS) -runs=$(FUZZ_RUNS) -max_len=300 -timeout=10 -rss_limit_mb=2048 \
	    -detect_leaks=0 -artifact_prefix=$$PWD/$${target}_ -dict=$(CURDIR)/tests/fuzz/hsp.dict \
	    $${target}_fuzz_corpus > $${target}_fuzz.log 2>&1 & \
	done; \
	nice ./work_fuzz -fork=$(FUZZ_WORKERS) -runs=$(FUZZ_RUNS) -timeout=10 -rss_limit_mb=2048 \
	  -artifact_prefix=$$PWD/work_ work_fuzz_corpus > work_fuzz.log 2>&1 & \
	wait; tail -n 3 compiler_fuzz.log runtime_fuzz.log work_fuzz.log

build-release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_TESTS=OFF
	cmake --build build/release -j$(JOBS)

# Measures, next to its floor, what a click, a start and a compile cost.
bench: deps
	bash bench/run-benchmarks.sh

# A Debian package of the release build, and installing that build here.
package: build-release
	cd build/release && cpack -G DEB

install: build-release
	cmake --install build/release
