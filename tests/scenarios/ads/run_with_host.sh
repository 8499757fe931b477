#!/bin/sh
# Runs the scenarios of one group of the ad layer: GROUP.json, or GROUP_1.json, GROUP_2.json
# ... in order, with one fresh data folder. With replies/GROUP/ present the local ad host
# serves it and the game's links point at the host; otherwise at a closed local port.
# With settings/GROUP/ present its files take the place of those in assets/settings for
# the run. GROUP.check, when present, runs afterwards in the data folder.
#   run_with_host.sh GAME HOST SOURCE_DIR DATA_DIR GROUP
set -u
game=$1 host=$2 src=$3 data=$4 group=$5
rm -rf "$data" && mkdir -p "$data" || exit 1
. "$src/host.sh"
links="$src/offline_links.json"
trap stop_host EXIT
if [ -d "$src/replies/$group" ]; then
  start_host "$host" "$src/replies/$group" "$data" || exit 1
fi
if [ -d "$src/settings/$group" ]; then
  # A copy of the assets made of links, with the group's settings files over the shipped ones.
  assets="$data/assets"
  mkdir -p "$assets/settings"
  for entry in "$GAME_ASSETS"/*; do
    [ "$(basename "$entry")" = settings ] || ln -s "$entry" "$assets/"
  done
  for file in "$GAME_ASSETS"/settings/* "$src/settings/$group"/*; do
    ln -sf "$file" "$assets/settings/"
  done
  export GAME_ASSETS="$assets"
fi
status=0
ran=0
for scenario in $(ls "$src" | grep -E "^${group}(_[0-9]+)?\.json$" | sort); do
  GAME_AD_LINKS="$links" "$game" --scenario "$src/$scenario" --data-dir "$data" || status=1
  ran=$((ran + 1))
done
[ $ran -gt 0 ] || { echo "run_with_host: no scenario of the group $group"; exit 1; }
if [ $status -eq 0 ] && [ -f "$src/$group.check" ]; then
  (cd "$data" && sh -e "$src/$group.check") || { echo "run_with_host: $group.check failed"; status=1; }
fi
exit $status
