# Thin wrapper over CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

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
	cmake --build $(BUILD)-bench -j $(JOBS) --target corantine_bench
	$(BUILD)-bench/bench/corantine_bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench
