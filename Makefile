# Front door of the build; CMake does the work.
JOBS ?= $(shell nproc)
BUILD ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
THREAD_BUILD ?= build-thread
WINDOWS_BUILD ?= build-windows
FUZZ_SECONDS ?= 60

.PHONY: all deps build demo test test-fast test-sanitize test-thread windows test-windows bench fuzz clean

all: build

deps:
	@scripts/ensure-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD)

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVSA_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The worker pool and those that use it, under ThreadSanitizer: whole
# analyser batches that analyse ahead, and the track tool's files side by side.
THREAD_TESTS = ordered_pool_tests analysis_tests kalimbo_tests hardening_tests zolvextrack_e2e_tests
test-thread: deps
	cmake -S . -B $(THREAD_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVSA_THREAD_SANITIZE=ON
	cmake --build $(THREAD_BUILD) -j $(JOBS) --target $(THREAD_TESTS)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(THREAD_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	  -R '^(OrderedPool|FastPathTest|CopyBehindTest|ToneAhead|TrackRun)\.|^(BothBuilds/MixedCorpus|EveryPoll/EscapeAheadAtPoll)\.'

# Cross-built with MinGW-w64, optimised as the release build (-O3, no debug
# information): the programs and the zip a Windows user unpacks
# ($(WINDOWS_BUILD)/vsa-tools-*-windows-x64.zip). The first configure also
# builds the converter's sound libraries (scripts/mingw-sound-libs.sh).
windows: deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DVSA_LINUX_BUILD=$(abspath $(BUILD))
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Under Wine; the outputs are compared with the Linux build's.
# Wine now and then fails to start a program at all (no output, a failure
# within milliseconds): a Windows test fails when it fails twice.
test-windows: build windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure --repeat until-pass:2 -j $(JOBS); \
	  status=$$?; WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix wineserver -k 2>/dev/null; exit $$status

test: test-fast test-sanitize test-thread test-windows

bench: deps
	@scripts/bench.sh $(BENCH_BUILD)

# Each fuzz target for FUZZ_SECONDS after replaying its committed regressions.
fuzz: deps
	@scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(THREAD_BUILD) $(BENCH_BUILD) $(WINDOWS_BUILD)
