#!/bin/sh
# expect_refusal.sh GAME MESSAGE ARGS...: runs the game and passes when it ends with status 2
# (not a signal, not a sanitizer report) and its error output contains MESSAGE.
game=$1
message=$2
shift 2
out=$("$game" "$@" 2>&1 >/dev/null)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 2 ]; then
  echo "expected exit status 2, got $status"
  exit 1
fi
if ! printf '%s\n' "$out" | grep -qF -- "$message"; then
  echo "expected the message: $message"
  exit 1
fi
