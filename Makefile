# Set-up, build, test, benchmark and run. Every target installs missing packages first.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan

export QT_QPA_PLATFORM ?= offscreen
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
           UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
           TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

.PHONY: all deps build test test-plain test-asan test-tsan bench bench-reference references run screenshot clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELTER_SANITIZE=address,undefined

test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SAN_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS)

$(TSAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELTER_SANITIZE=thread -DVELTER_THREAD_TESTS_ONLY=ON

test-tsan: deps $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && $(SAN_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS)

# Normal build, then AddressSanitizer with UndefinedBehaviorSanitizer, then ThreadSanitizer
# for the tests that run threads. Any sanitizer report fails the run.
test: test-plain test-asan test-tsan

bench: build
	@set -e; for b in $(BUILD)/bench/bench_*; do \
	    [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

# The plain reference routing passes that bench_routing checks its routes against; about half an
# hour, so not part of bench. Commit the renewed file with the change that renewed it.
bench-reference: build
	$(BUILD)/bench/record_routing_reference bench/routing/RoutingReference.txt

# Writes fresh pictures of the example over its reference pictures in tests/app/reference, after
# an intended change of the drawing; look at them before committing them.
references: build
	cd $(BUILD) && VELTER_RENEW_REFERENCES=1 ctest --output-on-failure -R TVelterIdeReference

# With a reachable display the example opens in the IDE's window (a copy in build/run, so that
# saving leaves examples/ as it is); without one its diagram is painted to files.
RUN_OUT := $(BUILD)/run
run: build
	@mkdir -p $(RUN_OUT)
	@if { [ -n "$$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; } || \
	    { [ -n "$$WAYLAND_DISPLAY" ] && [ -S "$${XDG_RUNTIME_DIR:-/nonexistent}/$$WAYLAND_DISPLAY" ]; }; then \
	    cp examples/Filters.vmod $(RUN_OUT)/Filters.vmod; rm -f $(RUN_OUT)/Filters.*vld; \
	    echo "run: opening $(RUN_OUT)/Filters.vmod (a copy of examples/Filters.vmod) in the window;" \
	        "saving writes it and its layout $(RUN_OUT)/Filters.vld"; \
	    env -u QT_QPA_PLATFORM $(BUILD)/app/velter-ide/velter-ide $(RUN_OUT)/Filters.vmod; \
	else \
	    echo "run: no display reachable, painting the example's diagram to files instead"; \
	    $(BUILD)/app/velter-ide/velter-ide --headless examples/Filters.vmod \
	        --png $(RUN_OUT)/Filters.png --pdf $(RUN_OUT)/Filters.pdf; \
	fi

# The README's picture of the program, made by the program on a virtual X server.
screenshot: build
	scripts/screenshot $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
