# The two set-up commands: `make run` plays, `make test` passes the tests.
# Both install whatever is missing, configure and build first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=

.PHONY: deps configure build run test test-asan bench fuzz devserver clean

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/pinfold $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINFOLD_SANITIZE=ON -DPINFOLD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 1800 -LE slow

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINFOLD_FUZZ=ON -DPINFOLD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  n=$$(basename $$f); c=build-fuzz/corpus/$$n; mkdir -p $$c; \
	  seeds=""; [ -d fuzz/corpus/$$n ] && seeds=fuzz/corpus/$$n; \
	  opts=$$(sed -n 's/^\([a-z_]*\) *= *\([^ ]*\)$$/-\1=\2/p' fuzz/$$n.options 2>/dev/null); \
	  echo "== $$f $$opts"; $$f -seed=$${FUZZ_SEED:-1} -max_total_time=$${FUZZ_SECONDS:-20} -rss_limit_mb=2048 $$opts $$c $$seeds || exit 1; \
	done

# The development server on loopback (tools/devserver/README.md); Ctrl-C stops it.
DEVSERVER_PORT ?= 8765
devserver: build
	./$(BUILD)/pinfold-devserver --port $(DEVSERVER_PORT) --data tools/devserver/data --store $(BUILD)/devserver.sqlite

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
