# The commands of the README: make run, make test, make bench, make fuzz,
# make install, make deb.
BUILD      ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
CHECK_BUILD ?= build-release-check
DEB_BUILD  ?= build-deb
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8021
# make fuzz runs each target this long; make test's smoke pass runs each this many times.
FUZZ_SECONDS ?= 60
FUZZ_RUNS  ?= 50000
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
DESTDIR    ?=

CONFIGURE = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(2) >/dev/null
# make run, make bench and make install share one Release folder, configured
# alike, so that none reconfigures another's build; warnings stay warnings there.
# They are built as a distribution builds them: Debian's hardening flags, no build path in the program.
CONFIGURE_RELEASE = cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
                    -DKORVANE_DEB_FLAGS=ON -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null

# The C++ files, as .clang-format styles them.
SOURCES = git ls-files '*.cpp' '*.h'

.PHONY: format format-check deps test-deps build release run deb install uninstall test bench fuzz fuzz-build fuzz-seeds web web-serve web-test clean

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

build: deps
	$(call CONFIGURE,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)

release: deps
	$(CONFIGURE_RELEASE)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The program makes its data folder and copies the default template there itself.
run: release
	$(RELEASE_BUILD)/src/korvane

bench: release
	$(RELEASE_BUILD)/bench/korvane_bench

# A Debian package of the same files, built with CPack into its own Release
# folder with Debian's build flags: the same bytes from any clone.
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKORVANE_DEB_FLAGS=ON >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# Installs under PREFIX (and DESTDIR, for staging) from the Release build;
# into a real prefix it updates the desktop's MIME, desktop and icon caches.
install: deps
	$(CONFIGURE_RELEASE)
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target korvane default_template sample_drawings packaging_files
	packaging/install.sh install $(RELEASE_BUILD) "$(PREFIX)" "$(DESTDIR)"

# Removes what the last make install put in place, and the folders it made
# once they are empty (give the same PREFIX and DESTDIR).
uninstall:
	packaging/install.sh uninstall $(RELEASE_BUILD) "$(PREFIX)" "$(DESTDIR)"

# Styles every C++ file of the tree in place.
format:
	clang-format -i $$($(SOURCES))

# Fails, naming each place, when a C++ file is not as .clang-format styles it.
format-check: test-deps
	clang-format --dry-run -Werror $$($(SOURCES))

test: test-deps format-check
	$(call CONFIGURE,$(BUILD),-DKORVANE_WERROR=ON)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer =="
	$(call CONFIGURE,$(ASAN_BUILD),-DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L 'unit|scripts'
	@echo "== the program alone, as a Release build =="
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(CHECK_BUILD) -j $(JOBS) --target korvane
	@echo "== the fuzz targets, each for $(FUZZ_RUNS) runs on its seeds =="
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run.sh $(FUZZ_BUILD) runs $(FUZZ_RUNS)
	@echo "== the browser build, in Chromium =="
	@if tests/web/run.sh --check; then $(MAKE) --no-print-directory web-test; fi

fuzz-build: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKORVANE_FUZZ=ON -DKORVANE_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	fuzz/run.sh $(FUZZ_BUILD) seconds $(FUZZ_SECONDS)

# Makes the seed corpora in fuzz/corpus again with the program itself.
fuzz-seeds: build
	fuzz/make_seeds.sh $(BUILD)/src/korvane $(BUILD)/share/korvane/KORVANE.TMP fuzz/corpus

# The browser build: emscripten's em++ at -O2 (smaller than -O3, twice as fast
# as -Os), with the fonts and the default template written by the native tools.
# Emscripten's own tools need NODE_PATH to find their modules on Debian.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps
	$(call CONFIGURE,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS) --target korvane-font-table korvane-make-template sample_pictures
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
	  -DKORVANE_NATIVE_TOOLS=$(abspath $(BUILD))/src/tools \
	  -DKORVANE_NATIVE_SAMPLES=$(abspath $(BUILD))/share/korvane/samples \
	  -DKORVANE_NATIVE_SAMPLE_PICTURES=$(abspath $(BUILD))/sample_pictures >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser tests: the page in Debian's Chromium against the native program.
web-test: web
	cmake --build $(BUILD) -j $(JOBS) --target korvane default_template
	tests/web/run.sh $(WEB_BUILD) $(BUILD)

# Serves the site alone: the page's files, none of the build's.
web-serve: web
	@echo "KORVANE at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(CHECK_BUILD) $(DEB_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
