#!/usr/bin/env bash
# Runs the delegate driver (the real delegate and core bootstrap over the recording stand-ins) in a child
# process until it is running, sends it SIGTERM and checks that it tears down in order and exits 0.
#
#   RunDelegateDriver.sh TEST_PROGRAM
set -euo pipefail

program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$program" --gtest_also_run_disabled_tests --gtest_filter='DelegateDriverTest.DISABLED_RunsUntilTerminated' \
    >"$out" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $*"
    cat "$out"
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
}

for _ in $(seq 1 600); do
    grep -q '^driver: running=' "$out" && break
    kill -0 "$pid" 2>/dev/null || fail "the driver ended before it ran"
    sleep 0.1
done
grep -qF 'driver: running=1 mainWindow=1' "$out" || fail "the driver does not run with its main window"

kill -TERM "$pid"
set +e
wait "$pid"
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "exit status $rc, expected 0"
if grep -qE 'Sanitizer|runtime error:' "$out"; then fail "a sanitizer report"; fi

expected=$'driver-log: Received SIGTERM\ndriver-log: teardownApplicationObjects()\ndriver-log: teardownCore()\ndriver-log: ShutDownOnce'
actual=$(grep -E '^driver-log: (Received SIGTERM|teardownApplicationObjects\(\)|teardownCore\(\)|ShutDownOnce)$' "$out" |
    awk '!seen[$0]++')
[ "$actual" = "$expected" ] || fail "termination lines out of order: $actual"
echo "ok: the driver tore down in order on SIGTERM"
