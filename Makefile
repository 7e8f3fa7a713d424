# The two front doors: `make run` and `make test`. Both install what is
# missing, configure and build incrementally.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: run test test-asan bench setup build clean

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# What the game needs and no more: the game (with the tune it is built
# with), the help viewer and the help file. The tests wait for `make test`.
GAME_TARGETS = pierglow pierglow-help pierglow_help_file

# The game runs from the folder that holds m01.mid.
run: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)
	cd $(BUILD) && ./pierglow/pierglow

test: build
	scripts/run-tests.sh $(BUILD)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIERGLOW_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	scripts/run-tests.sh $(ASAN_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Figures, not pass or fail.
bench: build
	scripts/bench.sh $(BUILD)
