#!/usr/bin/env bash
# Runs every benchmark of a Release tree, each in a keyring session of its own on a virtual display,
# and prints one table of their goals: benchmark, goal, figure, met / missed / skipped. Exits
# non-zero when a goal is missed, a goal could not be measured or a benchmark failed.
#
#   bench/run_all.sh [build-dir] [name ...]   (default build-release, every benchmark)
#   taskset -c 0,1 bench/run_all.sh            gives the two-core figures
#   The Node.js packages of the comparisons (iptv-playlist-parser) are installed into
#   <build-dir>/bench-node by bench/install_node_packages.sh, and NODE_PATH points there.
#   ZELTO_BENCH_TIMEOUT=<seconds>              the limit of one benchmark (default 1800)
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-release}
shift || true
build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build tree at ${1:-build-release}" >&2; exit 2; }
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "$build is not a Release tree: configure one with -DCMAKE_BUILD_TYPE=Release" >&2
    exit 2
fi

# A benchmark with its arguments, one per entry.
benchmarks=(live_streams_bench vod_streams_bench m3u_parse_bench xtream_live_channels_bench live_channels_bench
            live_screen_bench "live_screen_bench --playlist" zap_bench startup_bench sync_bench stream_proxy_bench
            recordings_bench dashboard_rows_bench settings_open_bench spatial_navigation_bench radio_stations_bench
            "vod_grid_bench --movies 100000")
[ $# -gt 0 ] && benchmarks=("$@")

node_folder="$build/bench-node"
if "$source_dir/bench/install_node_packages.sh" "$node_folder"; then
    export NODE_PATH="$node_folder/node_modules${NODE_PATH:+:$NODE_PATH}"
else
    echo "the comparisons with Node.js packages (m3u_parse_bench) will not be measured" >&2
fi

logs="$build/bench-logs"
mkdir -p "$logs"
table="$logs/goals.txt"
: >"$table"
failed=0
echo "load before the run: $(cut -d' ' -f1-3 /proc/loadavg); cores: $(nproc)"
for entry in "${benchmarks[@]}"; do
    read -r -a words <<<"$entry"
    name=${words[0]}
    program="$build/bench/$name"
    log="$logs/$(echo "$entry" | tr ' ' '_').log"
    if [ ! -x "$program" ]; then
        echo "$name | (the benchmark) | not built | missed" >>"$table"
        failed=1
        continue
    fi
    echo "running $entry (log: $log)"
    status=0
    (cd "$logs" && timeout "${ZELTO_BENCH_TIMEOUT:-1800}" \
        "$source_dir/scripts/with-test-keyring" xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "${words[@]:1}") \
        >"$log" 2>&1 || status=$?
    goals=$(grep '^goal | ' "$log" | sed "s/^goal | /$entry | /")
    if [ -z "$goals" ]; then
        echo "$entry | (the benchmark) | exit $status, no goal line | missed" >>"$table"
        failed=1
        continue
    fi
    echo "$goals" >>"$table"
    [ "$status" -ne 0 ] && failed=1
done

echo
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| benchmark | goal | figure | result |\n|---|---|---|---|\n'
sed 's/^/| /; s/$/ |/' "$table"
grep -q ' | missed$' "$table" && failed=1
exit $failed
