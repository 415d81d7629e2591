# A thin front for the CMake presets. Every target installs the packages it lacks (see tools/packages.txt).

JOBS ?= $(shell nproc)
FONTS = /usr/share/fonts/truetype/dejavu

.PHONY: picture korvane test pictures bench fuzz format clean

# Renders an example scene.
picture: korvane
	build/release/korvane +Iscenes/still_life.kvn +Obuild/still_life.png +FN +W960 +H720 +A0.1
	@echo; echo "The picture is $(CURDIR)/build/still_life.png"

korvane:
	@tools/install-packages build
	cmake --preset release $(if $(wildcard build/release/build.ninja),,-DBUILD_TESTING=OFF)
	cmake --build --preset release --target korvane

# Format, layering and lint, then the tests in a release build and under the sanitizers.
test:
	@tools/install-packages build test
	tools/check-format
	tools/check-layers
	cmake --preset release -DBUILD_TESTING=ON
	cmake --build --preset release
	ctest --preset release -j $(JOBS)
	run-clang-tidy-14 -quiet -p build/release -j $(JOBS) '^$(CURDIR)/src/' > build/lint.log 2>&1 || { grep -A4 'error:' build/lint.log; false; }
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j $(JOBS)

# Remakes the pictures of the manual.
pictures: korvane
	@tools/install-packages pictures
	tools/make-pictures build/release/korvane $(FONTS)

bench: korvane
	@tools/install-packages bench
	tools/bench build/release/korvane $(FONTS)

# Ten minutes of each fuzzer, then every number of the examples with extreme values; not part of `make test`.
fuzz:
	@tools/install-packages build fuzz
	tools/fuzz $(FONTS)
	tools/sweep-numbers build/fuzz/korvane $(FONTS)

format:
	tools/check-format --fix

clean:
	rm -rf build
