# The whole set-up: `make run` and `make test` install what is missing, build and go.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test release bench screenshots clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and its sample tests: the window shows without waiting for the tests.
run: configure
	@cmake --build $(BUILD) --target Examdesk samples -j $(JOBS)
	@scripts/run-examdesk.sh $(BUILD)

test: build
	@scripts/run-tests.sh $(BUILD)

# The setup program and the zip a school is given, in $(BUILD)/release.
release: configure
	@cmake --build $(BUILD) --target release -j $(JOBS)
	@ls -1 $(BUILD)/release/*.exe $(BUILD)/release/*.zip

screenshots: build
	@cmake --build $(BUILD) --target screenshot_tour editor_tour
	@scripts/take-screenshots.sh $(BUILD)
	@scripts/take-setup-screenshots.sh $(BUILD)

# Builds and runs the benchmark program; it prints its table and never fails.
bench: configure
	@cmake --build $(BUILD) --target examdesk_bench -j $(JOBS)
	@scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
