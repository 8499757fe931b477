#!/bin/sh
# expect_outcome.sh STATUS TEXT GAME ARGS...
# Runs the game and passes when it ends with STATUS, its error output holds TEXT (when TEXT
# is not empty), and no sanitizer reported anything: never a signal or an uncaught exception.
want="$1"; text="$2"; shift 2
err="$(mktemp)"
"$@" 2>"$err" >/dev/null
status=$?
cat "$err"
ok=1
if [ "$status" -ne "$want" ]; then echo "expected status $want, got $status"; ok=0; fi
if grep -q -e "Sanitizer" -e "runtime error:" "$err"; then echo "sanitizer report"; ok=0; fi
if [ -n "$text" ] && ! grep -q -F -e "$text" "$err"; then echo "missing: $text"; ok=0; fi
rm -f "$err"
[ "$ok" -eq 1 ]
