#!/bin/sh
# Runs the scenarios of one group of the ad layer: GROUP.json, or GROUP_1.json, GROUP_2.json
# ... in order, with one fresh data folder. With replies/GROUP/ present the local ad host
# serves it and the game's links point at the host; otherwise at a closed local port.
# GROUP.check, when present, runs afterwards in the data folder.
#   run_with_host.sh GAME HOST SOURCE_DIR DATA_DIR GROUP
set -u
game=$1 host=$2 src=$3 data=$4 group=$5
rm -rf "$data" && mkdir -p "$data" || exit 1
links="$src/offline_links.json"
host_pid=""
stop_host() { [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null; }
trap stop_host EXIT
if [ -d "$src/replies/$group" ]; then
  links="$data/links.json"
  "$host" --replies "$src/replies/$group" --links "$links" --requests "$data/requests.log" &
  host_pid=$!
  i=0
  while [ ! -s "$links" ]; do
    i=$((i + 1))
    if [ $i -gt 500 ] || ! kill -0 "$host_pid" 2>/dev/null; then
      echo "run_with_host: the ad host did not start"; exit 1
    fi
    sleep 0.01
  done
fi
status=0
for scenario in $(ls "$src" | grep -E "^${group}(_[0-9]+)?\.json$" | sort); do
  GAME_AD_LINKS="$links" "$game" --scenario "$src/$scenario" --data-dir "$data" || status=1
done
if [ $status -eq 0 ] && [ -f "$src/$group.check" ]; then
  (cd "$data" && sh -e "$src/$group.check") || { echo "run_with_host: $group.check failed"; status=1; }
fi
exit $status
