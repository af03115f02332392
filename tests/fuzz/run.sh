#!/usr/bin/env bash
# Runs every fuzz target that a fuzz build lists in its fuzz-targets.txt, one
# after the other, each for a bounded time from a copy of its seed corpus, and
# fails if any of them finds anything: a crash, a sanitizer report, a leak, a
# timeout or an allocation over the limit.
#
#   tests/fuzz/run.sh BUILD_DIR [SECONDS [LIBFUZZER_OPTION...]]
#
# SECONDS is each target's time (default 60); further options go to every
# target, e.g. -jobs=8 -workers=8 for a longer run on a big machine. Each
# target's log, grown corpus and findings stay in BUILD_DIR/fuzz-run/NAME/.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [SECONDS [LIBFUZZER_OPTION...]]" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

list=$build/fuzz-targets.txt
if [ ! -s "$list" ]; then
    echo "no fuzz targets listed in $list: configure with -DKIRRA_FUZZ=ON and build first" >&2
    exit 2
fi

run_dir=$build/fuzz-run
failed=()
while IFS=$'\t' read -r name program corpus dictionary; do
    [ -n "$name" ] || continue
    dir=$run_dir/$name
    rm -rf "$dir"
    mkdir -p "$dir/corpus" "$dir/findings"
    cp -R "$corpus"/. "$dir/corpus/"
    echo "fuzz: $name for ${seconds} s"
    options=("$@")
    [ -n "$dictionary" ] && options=("-dict=$dictionary" "${options[@]}")
    status=0
    if [ ! -x "$program" ]; then
        echo "fuzz: $name: $program is not built" >&2
        status=1
    else
        # Run from its own directory, where -jobs puts the workers' logs.
        (cd "$dir" && "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$dir/findings/" "${options[@]}" \
            "$dir/corpus" >"$dir/log.txt" 2>&1) || status=$?
    fi
    # A worker's finding may not show in the exit code of a run with -jobs;
    # what it leaves behind always does.
    if [ -n "$(ls -A "$dir/findings")" ]; then status=1; fi
    # With -jobs every worker keeps a log of its own, and the main log repeats them.
    logs=("$dir"/fuzz-*.log)
    [ -e "${logs[0]}" ] || logs=("$dir/log.txt")
    if [ -e "${logs[0]}" ]; then
        awk -v name="$name" '/^stat::number_of_executed_units:/ { runs += $2 }
            /^stat::peak_rss_mb:/ { if ($2 > rss) rss = $2 }
            END { printf "fuzz: %s: %d executions, peak RSS %d MB\n", name, runs, rss }' "${logs[@]}"
    fi
    if [ "$status" -ne 0 ]; then
        echo "fuzz: $name FAILED (exit $status); findings in $dir/findings, log in $dir/log.txt" >&2
        grep -h -A 30 -E "ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error|$name:|oracle failed:|ALARM" \
            "$dir"/log.txt "$dir"/fuzz-*.log 2>/dev/null | head -n 60 >&2
        failed+=("$name")
    fi
done <"$list"

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: findings in ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: every target ran clean"
