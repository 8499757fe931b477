#!/bin/sh
# Runs a command with the local ad host serving REPLIES_DIR and GAME_AD_LINKS pointing at
# it, so a game run that reaches the ad layer's web services stays on this machine and
# gets well-formed answers.
#   with_host.sh HOST_PROGRAM REPLIES_DIR WORK_DIR COMMAND [ARGS...]
set -u
here=$(dirname "$0")
. "$here/host.sh"
host=$1 replies=$2 work=$3
shift 3
mkdir -p "$work" || exit 1
trap stop_host EXIT
start_host "$host" "$replies" "$work" || exit 1
GAME_AD_LINKS="$links" "$@"
