#!/usr/bin/env bash
# Uses Kirra the ways a program's author does. Each step is one CTest test:
#   package_test.sh install    BUILD PREFIX          cmake --install into PREFIX
#   package_test.sh find       SOURCE PREFIX WORK CXX  find_package(Kirra): build and test the example
#   package_test.sh gallery    SOURCE PREFIX WORK CXX  find_package(Kirra): build the controls gallery, run it
#   package_test.sh editor     SOURCE PREFIX WORK CXX  find_package(Kirra): build the text editor, run its tests
#   package_test.sh pkgconfig  SOURCE PREFIX WORK CXX  build and run the README's program with pkg-config
#   package_test.sh x11        SOURCE PREFIX WORK CXX  X11's headers, then the toolkit's
#   package_test.sh headers    PREFIX WORK CXX         each installed header compiles on its own
#   package_test.sh layout     PREFIX [reference]      what is installed beside the headers, and what is not;
#                                  with `reference`, the API reference too
#   package_test.sh own        SOURCE PREFIX WORK CXX  a program of one's own with its script tests
#   package_test.sh shared     SOURCE WORK CXX         the shared libraries: build, install, a program on them
#   package_test.sh bgi        SOURCE PREFIX WORK CXX COMPARE [fonts]  a classic BGI program in C, built
#                                  with gcc and kirra-bgi's flags (and as C++), run headless: its golden
#                                  screen; with `fonts`, the installed kirra-chr-files writes the font files
#   package_test.sh subproject SOURCE WORK CXX         add_subdirectory: build and test the example
set -euo pipefail
jobs=$(nproc 2>/dev/null || echo 2)

# Copies the program of one's own (tests/package/own) to WORK/src, builds it
# with CXX against the package in PREFIX and runs its script tests.
own_program() {
    local source=$1 prefix=$2 work=$3 cxx=$4
    rm -rf "$work" && mkdir -p "$work"
    cp -r "$source/tests/package/own" "$work/src"
    cmake -S "$work/src" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
          -DCMAKE_BUILD_TYPE=
    cmake --build "$work/build" -j"$jobs"
    ctest --test-dir "$work/build" --output-on-failure
}

case "$1" in
install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3"
    ;;
find)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work"
    cmake -S "$source/examples" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
          -DCMAKE_BUILD_TYPE=Release
    cmake --build "$work" -j"$jobs"
    ctest --test-dir "$work" --output-on-failure
    ;;
gallery)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work"
    cmake -S "$source/examples/gallery" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
          -DCMAKE_BUILD_TYPE=Release
    cmake --build "$work" -j"$jobs"
    # A form with every control, from the installed headers and libraries,
    # driven to its greeting alert.
    "$work/kirra-gallery" --headless --script "$source/examples/gallery/tests/scripts/greet.txt" \
        --dump "$work/dump.json"
    for type in Form MenuBar Label EditField ListBox CheckBoxGroup RadioGroup ActionButton Alert; do
        grep -q "\"type\": \"$type\"" "$work/dump.json"
    done
    ;;
editor)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work"
    cmake -S "$source/examples/editor" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
          -DCMAKE_BUILD_TYPE=Release
    cmake --build "$work" -j"$jobs"
    # Its scripts save and open files in the build tree, from the
    # installed headers, libraries and kirra_add_script_tests.
    ctest --test-dir "$work" --output-on-failure
    ;;
pkgconfig)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work" && mkdir -p "$work"
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    [ "$(pkg-config --modversion kirra)" = "$(sed -n 's/^#define KIRRA_VERSION_STRING "\(.*\)"/\1/p' \
        "$prefix/include/kirra/Version.h")" ]
    # The README's first program, taken from the README and built and run
    # as it says, with nothing but pkg-config's flags.
    awk '/^```cpp/ { n++; next } /^```/ { if (n == 1) exit } n == 1' "$source/README.md" > "$work/hello.cpp"
    grep -q 'struct Hello' "$work/hello.cpp"
    # shellcheck disable=SC2046
    (cd "$work" && "$cxx" -std=c++20 hello.cpp $(pkg-config --cflags --libs kirra) \
        && ./a.out --headless --screenshot hello.png --dump dump.json)
    [ -s "$work/hello.png" ]
    grep -q '"type": "Hello"' "$work/dump.json"
    ;;
x11)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work" && mkdir -p "$work"
    # A classic BGI program's headers take the classic names, some of which
    # X11 makes macros; such a program includes no X11.
    (cd "$prefix/include" && find kirra -path kirra/bgi -prune -o -name '*.h' -print | sort | sed 's/.*/#include <&>/') > "$work/all-headers.h"
    "$cxx" -std=c++20 -Wall -Wextra -Werror -I"$prefix/include" -I"$work" -c "$source/tests/package/x11.cpp" \
           -o "$work/x11.o"
    ;;
headers)
    prefix=$2 work=$3 cxx=$4
    rm -rf "$work" && mkdir -p "$work"
    # Each header alone, as the first line of a source: it includes all it
    # uses, and only what is installed.
    (cd "$prefix/include" && find kirra -name '*.h' | sort) > "$work/headers.txt"
    [ -s "$work/headers.txt" ]
    export cxx prefix
    # shellcheck disable=SC2016
    xargs -P 4 -I{} bash -c 'echo "#include <$1>" | "$cxx" -std=c++20 -Wall -Wextra -Werror -I"$prefix/include" \
        -fsyntax-only -x c++ - || { echo "$1 does not compile on its own" >&2; exit 255; }' _ {} < "$work/headers.txt"
    ;;
layout)
    prefix=$2
    # The window host's workings and the page's host stay inside their libraries.
    for internal in hosts/sdl/SdlHost.h hosts/sdl/InputQueue.h hosts/sdl/ScreenPresenter.h hosts/web; do
        if [ -e "$prefix/include/kirra/$internal" ]; then
            echo "$internal is installed" >&2
            exit 1
        fi
    done
    for wanted in share/kirra/bios-keys.tsv share/kirra/host-keys.tsv share/doc/kirra/LICENSE \
                  lib/cmake/Kirra/KirraScriptTests.cmake bin/kirra-golden-compare; do
        if [ ! -s "$prefix/$wanted" ]; then
            echo "$wanted is not installed" >&2
            exit 1
        fi
    done
    cmp "$prefix/share/doc/kirra/LICENSE" "$(dirname "$0")/../../LICENSE"
    # The guide, and every picture it shows where it looks for it.
    doc=$prefix/share/doc/kirra
    [ -s "$doc/guide.md" ] || { echo "the guide is not installed" >&2; exit 1; }
    pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$doc/guide.md" | sed 's/.*(\(.*\))/\1/')
    [ -n "$pictures" ] || { echo "the installed guide shows no picture" >&2; exit 1; }
    for picture in $pictures; do
        [ -s "$doc/$picture" ] || { echo "the guide's $picture is not installed" >&2; exit 1; }
    done
    # The API reference, when the build made one.
    if [ "${3:-}" = reference ]; then
        for page in api/index.html api/classkirra_1_1Window.html api/classkirra_1_1EditField.html; do
            [ -s "$doc/$page" ] || { echo "the reference's $page is not installed" >&2; exit 1; }
        done
    fi
    ;;
own)
    source=$2 prefix=$3 work=$4 cxx=$5
    own_program "$source" "$prefix" "$work" "$cxx"
    # Its own end: Ctrl+Q writes its line and nothing else; Alt+X and "<"
    # end nothing, and the script's end writes no line.
    program=$work/build/own-chart
    [ "$("$program" --headless --script "$work/src/scripts/quit.txt")" = "own-chart closed" ] \
        || { echo "Ctrl+Q did not end own-chart with its own line" >&2; exit 1; }
    [ -z "$("$program" --headless --script "$work/src/scripts/keys.txt")" ] \
        || { echo "own-chart wrote a line without being ended" >&2; exit 1; }
    # Its own option is listed by --help, and a bad value is refused like
    # any bad option: one line naming it, exit code 2.
    "$program" --help | grep -q -- "--bars"
    for bad in "--bars 11" "--bars" "--bars x"; do
        # shellcheck disable=SC2086
        if "$program" --headless $bad > "$work/out.txt" 2> "$work/err.txt"; then
            echo "own-chart took $bad" >&2
            exit 1
        else
            [ $? -eq 2 ] && [ "$(wc -l < "$work/err.txt")" -eq 1 ] && grep -q -- "--bars" "$work/err.txt" \
                || { echo "own-chart $bad: not one line and exit 2" >&2; cat "$work/err.txt" >&2; exit 1; }
        fi
    done
    # A golden screen and dump that no longer match: both tests of the
    # stretch script fail, say where the pixels differ and leave this run's
    # files in the build tree, none in the sources.
    golden=$work/src/golden
    cp "$golden/start.png" "$golden/stretch.png"
    echo '{}' > "$golden/stretch.json"
    rm "$golden/start.json"
    if ctest --test-dir "$work/build" --output-on-failure > "$work/mismatch.log" 2>&1; then
        echo "script tests passed against wrong golden files" >&2
        exit 1
    fi
    grep -q "own-chart.stretch.*Failed" "$work/mismatch.log"
    grep -q "own-chart.start.*Failed" "$work/mismatch.log"
    grep -q "there is no" "$work/mismatch.log"
    grep -q "pixels differ, all in ([0-9]*, [0-9]*)-([0-9]*, [0-9]*)" "$work/mismatch.log" \
        || { echo "the screen's mismatch does not say where" >&2; exit 1; }
    left=$work/build/own-chart-script-tests
    for actual in stretch/stretch-ACTUAL.png stretch/stretch-ACTUAL.json start/start-ACTUAL.json; do
        [ -s "$left/$actual" ] || { echo "no $actual in the build tree after a mismatch" >&2; exit 1; }
        grep -q "$left/$actual" "$work/mismatch.log" || { echo "the mismatch does not name $actual" >&2; exit 1; }
    done
    if find "$work/src" -name '*ACTUAL*' | grep -q .; then
        echo "-ACTUAL files written into the sources" >&2
        exit 1
    fi
    "$prefix/bin/kirra-golden-compare" "$source/tests/package/own/golden/stretch.png" "$left/stretch/stretch-ACTUAL.png"
    cmp "$source/tests/package/own/golden/stretch.json" "$left/stretch/stretch-ACTUAL.json"
    # Asked for, the tests write the golden files that differ or are missing.
    KIRRA_UPDATE_GOLDEN=1 ctest --test-dir "$work/build" --output-on-failure
    "$prefix/bin/kirra-golden-compare" "$source/tests/package/own/golden/stretch.png" "$golden/stretch.png"
    cmp "$source/tests/package/own/golden/stretch.json" "$golden/stretch.json"
    cmp "$source/tests/package/own/golden/start.json" "$golden/start.json"
    if find "$work/src" "$left" -name '*ACTUAL*' | grep -q .; then
        echo "-ACTUAL files left after the golden files were rewritten" >&2
        exit 1
    fi
    # A folder of scripts still to be written is no error: it gives no test yet.
    mkdir -p "$work/src/later"
    echo 'kirra_add_script_tests(TARGET own-chart PREFIX own-chart-later SCRIPTS later GOLDEN golden)' \
        >> "$work/src/CMakeLists.txt"
    cmake "$work/build" > /dev/null
    ctest --test-dir "$work/build" --output-on-failure
    ;;
shared)
    source=$2 work=$3 cxx=$4
    rm -rf "$work"
    # The libraries alone, with no optimisation and no debug information.
    cmake -S "$source" -B "$work/kirra" -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= \
          -DKIRRA_BUILD_TESTS=OFF -DKIRRA_BUILD_BENCHMARKS=OFF -DKIRRA_BUILD_DEMO=OFF -DKIRRA_BUILD_TOOLS=OFF \
          -DKIRRA_BUILD_EXAMPLES=OFF -DKIRRA_BUILD_DOCS=OFF
    cmake --build "$work/kirra" -j"$jobs"
    cmake --install "$work/kirra" --prefix "$work/prefix"
    version=$(sed -n 's/^#define KIRRA_VERSION_STRING "\([0-9]*\.[0-9]*\)\..*"/\1/p' "$work/prefix/include/kirra/Version.h")
    libraries=("$work"/prefix/lib/libkirra_*.so)
    [ -e "${libraries[0]}" ] || { echo "no shared library installed" >&2; exit 1; }
    for library in "${libraries[@]}"; do
        name=$(basename "$library")
        readelf -d "$library" | grep -q "(SONAME).*\[$name\.$version\]" \
            || { echo "$name has no SONAME $name.$version" >&2; exit 1; }
        [ -e "$work/prefix/lib/$name.$version" ] || { echo "no $name.$version installed" >&2; exit 1; }
    done
    if ls "$work"/prefix/lib/libkirra_*.a > /dev/null 2>&1; then
        echo "a shared build installed static libraries" >&2
        exit 1
    fi
    own_program "$source" "$work/prefix" "$work/own" "$cxx"
    readelf -d "$work/own/build/own-chart" | grep -q "(NEEDED).*\[libkirra_manager\.so\.$version\]" \
        || { echo "own-chart does not load libkirra_manager.so.$version" >&2; exit 1; }
    ;;
bgi)
    source=$2 prefix=$3 work=$4 cxx=$5 compare=$6
    rm -rf "$work" && mkdir -p "$work"
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    program="$source/tests/bgi/programs/fills.c"
    cc=${CC:-gcc}
    # The program unchanged, as its author builds it: C, every warning an
    # error, nothing but pkg-config's flags; then the same file as C++.
    # shellcheck disable=SC2046
    "$cc" -Wall -Wextra -Werror -o "$work/fills" "$program" $(pkg-config --cflags --libs kirra-bgi)
    # shellcheck disable=SC2046
    "$cxx" -Wall -Wextra -Werror -x c++ -o "$work/fills-cxx" "$program" -x none $(pkg-config --cflags --libs kirra-bgi)
    # Run as a user runs it headless: the options in the variable that
    # classic programs, which keep their own command line, are given them by.
    for build in fills fills-cxx; do
        rm -f "$work/fills.png"
        (cd "$work" && KIRRA_OPTIONS="--headless --script '$source/tests/bgi/scripts/fills.txt'" "./$build")
        "$compare" "$source/tests/bgi/golden/fills.png" "$work/fills.png"
    done
    # The folder of font files a classic program reads, written by the
    # installed tool into a folder it makes; each file begins as the
    # classic format does.
    if [ "${7:-}" = fonts ]; then
        "$prefix/bin/kirra-chr-files" "$work/fonts/CHR"
        for name in TRIP LITT SANS GOTH SCRI SIMP TSCR LCOM EURO BOLD; do
            [ "$(head -c 4 "$work/fonts/CHR/$name.CHR")" = $'PK\b\b' ] \
                || { echo "kirra-chr-files wrote no font file $name.CHR" >&2; exit 1; }
        done
        if ls "$work/fonts/CHR" | grep -qv '\.CHR$'; then
            echo "kirra-chr-files left other files beside the fonts" >&2
            exit 1
        fi
    fi
    ;;
subproject)
    source=$2 work=$3 cxx=$4
    rm -rf "$work"
    # This is about the build files, not the code: no optimisation, no debug
    # information and no window host build quickest.
    cmake -S "$source/tests/package/subproject" -B "$work" -DKIRRA_SOURCE_DIR="$source" \
          -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= -DKIRRA_BUILD_SDL=OFF
    cmake --build "$work" -j"$jobs"
    ctest --test-dir "$work" --output-on-failure
    ;;
*)
    echo "usage: package_test.sh install|find|pkgconfig|x11|headers|layout|own|shared|bgi|subproject ..." >&2
    exit 2
    ;;
esac
