# Shell functions shared by the scripts that run the game beside the local ad host.
#   start_host HOST_PROGRAM REPLIES_DIR WORK_DIR   starts it; sets links (the file to give
#                                                  the game as GAME_AD_LINKS) and host_pid
#   stop_host                                      stops it (safe to call twice)
host_pid=""
start_host() {
  links="$3/links.json"
  rm -f "$links"
  "$1" --replies "$2" --links "$links" --requests "$3/requests.log" &
  host_pid=$!
  i=0
  while [ ! -s "$links" ]; do
    i=$((i + 1))
    if [ $i -gt 500 ] || ! kill -0 "$host_pid" 2>/dev/null; then
      echo "the ad host did not start"
      return 1
    fi
    sleep 0.01
  done
}
stop_host() {
  if [ -n "$host_pid" ]; then
    kill "$host_pid" 2>/dev/null
    wait "$host_pid" 2>/dev/null
    host_pid=""
  fi
}
