#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One front door for building and checking ZudozUrize. Every command first installs the Debian
# packages it needs that are missing, then configures and builds.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'EOF'
Usage: ./dev.sh COMMAND [ARGUMENT]...
Installs the Debian packages COMMAND needs that are missing, then configures and builds.

  run [OPTION]...  build the program alone and open its window
  test             build and run every test, the WebAssembly build's included
  sanitize         build with AddressSanitizer + UndefinedBehaviorSanitizer and run every test
  fuzz [SECONDS] [TARGET]
                   fuzz TARGET for SECONDS (default 180): numberreader (the default), session
                   (sequences of every action a shell can take), or all (one after the other)
  wasm             build the table tool for node with emscripten, in build-wasm/
  bench [ARG]...   build in Release with the benchmarks and run them
  trig-check [N]   check sine and cosine against MPFR on N random arguments (default 10^8)
  web [build|screenshot]
                   build the page into out/web/ and serve it on http://127.0.0.1:8000/ (build:
                   only build it; screenshot: redraw docs/web-*.png from the page)
  deb              build the Debian package into out/ and check it with lintian
  screenshot       write docs/screenshot.png from the program itself
  help             print this text
EOF
}

base_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-ipafont-gothic fonts-ipafont-mincho libgtest-dev libbenchmark-dev libboost-dev
    desktop-file-utils appstream dpkg-dev file qt6-tools-dev qt6-l10n-tools qt6-base-private-dev
    xvfb xauth xclip x11-utils weston qt6-wayland qt6-translations-l10n libmpfr-dev
    dbus-daemon dbus-session-bus-common at-spi2-core python3-gi gir1.2-atspi-2.0 ibus ibus-mozc
    xdotool qt6-multimedia-dev pulseaudio pulseaudio-utils)
# Debian's emscripten brings its own clang and libraries and builds offline.
wasm_packages=(emscripten nodejs)
fuzz_packages=(clang libclang-rt-14-dev)
# The page: the core compiled to WebAssembly, the browsers its tests drive (Chromium's Japanese
# interface in chromium-l10n; WebKitGTK's MiniBrowser with its WebDriver server), the screen
# reader that listens to them (Orca speaking through speech-dispatcher, on a desktop with a
# window manager), locales, with the sources of a Japanese locale, and a sound server the
# browsers play the plot into.
web_packages=("${wasm_packages[@]}" chromium chromium-l10n firefox-esr webkit2gtk-driver locales orca
    speech-dispatcher openbox pulseaudio pulseaudio-utils)
# valgrind counts the instructions of start-up, which a shared machine does not change.
bench_packages=(valgrind)
# lintian checks the package; hardening-check (in devscripts) checks its programs.
deb_packages=(lintian devscripts)

# apt and dpkg report progress line by line when not on a terminal: thousands of lines on a fresh
# machine. Each step prints one line; its whole output is shown only when it fails.
apt_step() { # what, command...
    local what=$1 log status=0
    shift
    echo "dev.sh: $what" >&2
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "dev.sh: failed with status $status: $*" >&2
        cat "$log" >&2
    fi
    rm -f "$log"
    [ "$status" -eq 0 ] || exit 1
}

install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install these packages with your package manager: ${missing[*]}" >&2
        exit 1
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    apt_step "updating the package lists" "${sudo[@]}" apt-get update
    apt_step "installing ${missing[*]}" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build() { # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DZUDOZURIZE_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# Debian's npm, unless the node in use brings its own.
web_npm() {
    command -v npm >/dev/null || echo npm
}

web_build() {
    web_tools
    # emcc runs Debian's node-acorn, which a node from elsewhere does not look for.
    NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B build-web -G Ninja >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$jobs"
    node web/tools/site.mjs "$PWD" build-web out/web
}

# The packages of web/package-lock.json that build and test the page, installed again only when
# the lock changed.
web_tools() {
    if ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json; then
        (cd web && npm ci --no-audit --no-fund --loglevel=error)
        if [ -d web/node_modules ]; then
            cp web/package-lock.json web/node_modules/.installed-lock.json
        fi
    fi
}

# The table tool for node, with the flags every WebAssembly build of ours uses.
build_wasm() {
    # emcc looks for Debian's node modules (acorn) here when node is not Debian's own.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    emcmake cmake -S . -B build-wasm -G Ninja -DZUDOZURIZE_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-wasm -j "$jobs"
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
run)
    echo "dev.sh run: building the program zudozurize in build/, then opening its window" >&2
    install_packages "${base_packages[@]}"
    cmake -S . -B build -G Ninja -DZUDOZURIZE_WERROR=ON >/dev/null
    cmake --build build -j "$jobs" --target zudozurize
    echo "dev.sh run: build/desktop/zudozurize $*" >&2
    exec build/desktop/zudozurize "$@"
    ;;
test)
    install_packages "${base_packages[@]}" "${web_packages[@]}" $(web_npm)
    build build -DZUDOZURIZE_WEB_TESTS=ON
    build_wasm
    web_build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
sanitize)
    install_packages "${base_packages[@]}"
    build build-sanitize -DZUDOZURIZE_SANITIZE=ON -DZUDOZURIZE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
fuzz)
    install_packages "${base_packages[@]}" "${fuzz_packages[@]}"
    seconds=${1:-180}
    case "${2:-numberreader}" in
    numberreader | session) targets=("${2:-numberreader}") ;;
    all) targets=(numberreader session) ;;
    *)
        echo "dev.sh fuzz: unknown target \"$2\" (numberreader, session or all)" >&2
        exit 2
        ;;
    esac
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZUDOZURIZE_FUZZ=ON -DZUDOZURIZE_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    for target in "${targets[@]}"; do
        cmake --build build-fuzz --target "fuzz_$target"
        # The number reader keeps its corpus where it always has.
        if [ "$target" = numberreader ]; then
            corpus=build-fuzz/corpus seeds=tests/fuzz-corpus
        else
            corpus=build-fuzz/corpus-$target seeds=tests/fuzz-$target-corpus
        fi
        mkdir -p "$corpus"
        "build-fuzz/tests/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
            "$corpus" "$seeds"
    done
    ;;
bench)
    install_packages "${base_packages[@]}" "${bench_packages[@]}"
    # The tests are not timed, and GCC 12 warns falsely of overlapping copies in some of them
    # when it optimises for speed.
    build build-release -DCMAKE_BUILD_TYPE=Release -DZUDOZURIZE_BENCH=ON -DBUILD_TESTING=OFF
    # Start-up is timed on a display of its own with a session bus, as a desktop starts the window.
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- \
        build-release/bench/zudozurize_bench --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true "$@"
    # The page beside the desktop: the same runs in headless Chromium, against the native tool.
    install_packages "${web_packages[@]}" $(web_npm)
    web_build
    node web/bench/bench.mjs out/web build-release/tools/zudozurize-table 25
    ;;
wasm)
    install_packages "${wasm_packages[@]}"
    build_wasm
    echo "dev.sh wasm: node build-wasm/tools/zudozurize-table.js FNUM X1 Y1 X2" >&2
    ;;
trig-check)
    install_packages "${base_packages[@]}"
    cmake -S . -B build-release -G Ninja -DZUDOZURIZE_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
        -DZUDOZURIZE_BENCH=ON >/dev/null
    cmake --build build-release -j "$jobs" --target trig_check
    build-release/bench/trig_check "${1:-100000000}"
    ;;
web)
    install_packages "${web_packages[@]}" $(web_npm)
    web_build
    case "${1:-}" in
    build) exit 0 ;;
    screenshot)
        exec node web/tools/screenshot.mjs out/web docs
        ;;
    esac
    exec node web/tools/serve.mjs out/web 8000
    ;;
deb)
    install_packages "${base_packages[@]}" "${deb_packages[@]}"
    # Two builds of one commit give byte-identical packages: every timestamp is the commit's.
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 0)
    export SOURCE_DATE_EPOCH
    # Debian's own hardening flags, as a package build takes them; CMake reads no CPPFLAGS.
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    # Two more that hardening-check looks for and Debian 12's dpkg does not yet add.
    extra=-fstack-clash-protection
    case $(dpkg --print-architecture) in
    amd64 | i386) extra+=" -fcf-protection" ;;
    arm64) extra+=" -mbranch-protection=standard" ;;
    esac
    export CXXFLAGS="$CPPFLAGS $CXXFLAGS $extra"
    rm -rf build-deb out
    build build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    (cd build-deb && cpack -G DEB -B "$PWD/../out" >/dev/null)
    rm -rf out/_CPack_Packages
    deb=$(ls out/*.deb)
    lintian --pedantic -I --fail-on error,warning "$deb"
    extracted=$(mktemp -d)
    trap 'rm -rf "$extracted"' EXIT
    dpkg-deb -x "$deb" "$extracted"
    # Debian 12's C start files carry no IBT/SHSTK marks, so no program linked with them (ls and
    # dpkg neither) can show control-flow protection, whatever flags its own code was built with.
    hardening-check --nocfprotection "$extracted"/usr/bin/*
    sha256sum "$deb"
    ;;
screenshot)
    install_packages "${base_packages[@]}"
    build build
    QT_QPA_PLATFORM=offscreen build/tools/zudozurize-screenshot docs/screenshot.png
    ;;
help | -h | --help)
    usage
    ;;
"")
    usage >&2
    exit 2
    ;;
*)
    echo "dev.sh: unknown command \"$command\"" >&2
    usage >&2
    exit 2
    ;;
esac
