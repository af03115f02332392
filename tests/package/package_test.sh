#!/usr/bin/env bash
# Uses Kirra the ways a program's author does. Each step is one CTest test:
#   package_test.sh install    BUILD PREFIX          cmake --install into PREFIX
#   package_test.sh find       SOURCE PREFIX WORK CXX  find_package(Kirra): build and test the example
#   package_test.sh pkgconfig  SOURCE PREFIX WORK CXX  build and run the README's program with pkg-config
#   package_test.sh x11        SOURCE PREFIX WORK CXX  X11's headers, then the toolkit's
#   package_test.sh bgi        SOURCE PREFIX WORK CXX COMPARE  a classic BGI program in C, built with gcc
#                                  and kirra-bgi's flags (and as C++), run headless: its golden screen
#   package_test.sh subproject SOURCE WORK CXX         add_subdirectory: build and test the example
set -euo pipefail
jobs=$(nproc 2>/dev/null || echo 2)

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
pkgconfig)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work" && mkdir -p "$work"
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    [ "$(pkg-config --modversion kirra)" = "$(sed -n 's/^#define KIRRA_VERSION_STRING "\(.*\)"/\1/p' \
        "$prefix/include/kirra/Version.h")" ]
    # shellcheck disable=SC2046
    "$cxx" -std=c++20 -o "$work/consumer" "$source/tests/package/consumer.cpp" $(pkg-config --cflags --libs kirra)
    # The README's first program, built with nothing but pkg-config's flags.
    "$work/consumer" --headless --dump "$work/dump.json"
    grep -q '"type": "Hello"' "$work/dump.json"
    ;;
x11)
    source=$2 prefix=$3 work=$4 cxx=$5
    rm -rf "$work" && mkdir -p "$work"
    sdl=()
    if [ -d "$prefix/include/kirra/hosts/sdl" ]; then
        read -r -a sdl <<< "-DWITH_SDL_HOST $(pkg-config --cflags sdl2)"
    fi
    "$cxx" -std=c++20 -Wall -Wextra -Werror -I"$prefix/include" "${sdl[@]}" -c "$source/tests/package/x11.cpp" \
           -o "$work/x11.o"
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
    echo "usage: package_test.sh install|find|pkgconfig|x11|bgi|subproject ..." >&2
    exit 2
    ;;
esac
