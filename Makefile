# Thin wrapper over CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test bench fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/corantine

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORANTINE_BENCH=ON -DCORANTINE_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target corantine_bench corantine_export_pictures corantine_bare_window
	$(BUILD)-bench/bench/corantine_bench

# clang with ASan, UBSan and libFuzzer; each harness runs over its corpus,
# then for FUZZ_SECONDS. Any finding fails. The program, its movie module,
# the tests and the benchmarks are compiled too, so that everything keeps
# compiling with clang (the tests are run by `make test`, the benchmarks by
# `make bench`).
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=/usr/bin/clang++ -DCORANTINE_FUZZ=ON -DCORANTINE_TESTS=ON -DCORANTINE_BENCH=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target corantine_fuzz corantine corantine_movie corantine_core_tests corantine_ui_tests corantine_bench corantine_bare_window
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(FUZZ_BUILD)
