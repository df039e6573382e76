#!/usr/bin/env bash
# Runs the built ferrolink as a user would and checks how it ends: exit code, what it prints, and that the
# sanitizer build reports nothing.
#
#   RunFerrolink.sh start-stop|second-instance|help|bogus PROGRAM KEYMATERIAL
#
# start-stop starts the program with "-Unknown x" in a private mount namespace and lets it end by itself (the
# core cannot start without its network services, which are not built yet); second-instance does the same
# while a per-user lock of a running instance is held: the home directory
# the user database names (the program reads no HOME variable) shows a fresh temporary folder, and for root
# the machine configuration folder (/etc/ferrolink, where root's machine settings live) a fresh one holding
# the repository's key material, so the run never touches the real ones. Where no such namespace can be
# made the case is skipped (exit code 77).
set -euo pipefail

mode=$1
program=$2
keymaterial=$3

# The program inside the namespace; $4 is the work folder of the outer call.
if [ "$mode" = sandboxed ]; then
    work=$4
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    # The build folder may lie below the home: its folder is bound into the work folder first, so it stays
    # reachable when the home is covered.
    mount --bind "$(dirname "$program")" "$work/bin"
    program="$work/bin/$(basename "$program")"
    mount --bind "$work/home" "$home"
    if [ "$(id -u)" -eq 0 ]; then
        # /etc/ferrolink may not exist: an overlay lets it be made without changing the real /etc.
        mount -t tmpfs -o mode=0700 tmpfs "$work/etc"
        mkdir "$work/etc/upper" "$work/etc/work"
        mount -t overlay overlay -o "lowerdir=/etc,upperdir=$work/etc/upper,workdir=$work/etc/work" /etc
        mkdir -p /etc/ferrolink
        mount -t tmpfs -o mode=0755 tmpfs /etc/ferrolink
        install -m 0644 "$work/keymaterial.conf" /etc/ferrolink/keymaterial.conf
    fi
    cd "$home"
    set +e
    if [ "$5" = locked ]; then
        # The lock the running instance holds in the user's cache folder.
        lockdir="$home/Library/Caches/Cleanup At Startup"
        mkdir -p -m 0700 "$home/Library/Caches" "$lockdir"
        flock --nonblock "$lockdir/.Ferrolink.lock" \
            env HOME="$home" "$program" -Unknown x >"$work/out" 2>"$work/err"
    else
        HOME="$home" "$program" -Unknown x >"$work/out" 2>"$work/err"
    fi
    echo $? >"$work/rc"
    exit 0
fi

# Never below the home, which the start-stop case covers.
work=$(mktemp -d -p /tmp ferrolink-run.XXXXXX)
trap 'rm -rf "$work"' EXIT
touch "$work/out" "$work/err"

fail() {
    echo "FAIL: $*"
    echo "--- standard output"
    cat "$work/out"
    echo "--- standard error"
    cat "$work/err"
    exit 1
}

# Runs the program with the arguments; the exit code lands in $rc.
run() {
    set +e
    "$program" "$@" >"$work/out" 2>"$work/err"
    rc=$?
    set -e
}

check_no_sanitizer_report() {
    if grep -qE 'Sanitizer|runtime error:' "$work/err"; then fail "a sanitizer report"; fi
}

case "$mode" in
help)
    run --help
    check_no_sanitizer_report
    [ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
    grep -qF -- '-RunAsAgent YES' "$work/out" || fail "the usage does not name -RunAsAgent"
    grep -qF -- '-Module Full|Host' "$work/out" || fail "the usage does not name -Module"
    [ ! -s "$work/err" ] || fail "standard error is not empty"
    ;;
bogus)
    run --bogus
    check_no_sanitizer_report
    [ "$rc" -eq 2 ] || fail "exit code $rc, expected 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not exactly one line on standard error"
    grep -qF -- '"--bogus"' "$work/err" || fail "the error does not name the argument"
    [ ! -s "$work/out" ] || fail "standard output is not empty"
    ;;
start-stop|second-instance)
    lockmode=unlocked
    [ "$mode" = second-instance ] && lockmode=locked
    if [ "$(id -u)" -eq 0 ]; then
        namespace=(unshare --mount --propagation private)
    else
        namespace=(unshare --user --map-current-user --mount --propagation private)
    fi
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "SKIP: no private mount namespace can be made here (${namespace[*]})"
        exit 77
    fi
    if [ ! -d "$(getent passwd "$(id -u)" | cut -d: -f6)" ]; then
        echo "SKIP: the user database names no existing home directory for this user"
        exit 77
    fi
    mkdir -m 0700 "$work/home" "$work/etc" "$work/bin"
    cp "$keymaterial" "$work/keymaterial.conf"
    "${namespace[@]}" "$0" sandboxed "$program" "$keymaterial" "$work" "$lockmode" ||
        fail "the sandbox could not be set up"
    rc=$(cat "$work/rc")
    check_no_sanitizer_report
    [ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
    [ ! -s "$work/out" ] || fail "standard output is not empty"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not exactly one line on standard error"
    grep -qF 'warning: launch argument "-Unknown"' "$work/err" || fail "no warning about -Unknown"
    log="$work/home/Library/Logs/Ferrolink/Ferrolink_15_Logfile.log"
    [ -s "$log" ] || fail "no log file in the temporary home"
    grep -qF 'main: Ferrolink version' "$log" || fail "the log file lacks the version line"
    if [ "$lockmode" = locked ]; then
        expected='Terminate app: appLaunch.wantsTermination'
    else
        expected='Terminate app: runCore'
    fi
    grep -qF "$expected" "$log" || { cat "$log"; fail "the log lacks \"$expected\""; }
    grep -qF 'applicationShouldTerminate -> terminateNow (no instances)' "$log" ||
        fail "the log lacks the termination without instances"
    # The launch ended before the application objects: nothing waited for instances.
    if grep -qF 'terminateCancel' "$log"; then fail "the termination waited for instances"; fi
    ;;
*)
    echo "usage: $0 start-stop|second-instance|help|bogus PROGRAM KEYMATERIAL" >&2
    exit 2
    ;;
esac
echo "ok: $mode"
