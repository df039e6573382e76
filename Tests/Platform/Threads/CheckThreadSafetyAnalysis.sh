#!/usr/bin/env bash
# Checks that clang's thread-safety analysis, with the given compiler and flags, rejects a read of an
# FL_GUARDED_BY member without its lock, and accepts the same read under the lock (so the rejection is the
# analysis's, not some other error). Exits 77 (skipped) when there is no clang.
#
#   CheckThreadSafetyAnalysis.sh COMPILER SOURCE-ROOT FIXTURE [FLAGS...]
set -uo pipefail
compiler=$1
sourceRoot=$2
fixture=$3
shift 3
if [ -z "$compiler" ] || ! command -v "$compiler" >/dev/null 2>&1; then
    echo "no clang compiler; the thread-safety analysis is not checked"
    exit 77
fi
compile() {
    "$compiler" -std=c++20 -fsyntax-only -Werror "$@" -I "$sourceRoot" "$fixture" 2>&1
}
if ! output=$(compile "$@" -DFL_READ_UNDER_LOCK); then
    echo "the fixture does not compile even with the lock held:"
    echo "$output"
    exit 1
fi
if output=$(compile "$@"); then
    echo "the read without the lock was accepted: is -Wthread-safety among the flags ($*)?"
    exit 1
fi
if ! grep -q "requires holding mutex 'm_mutex'" <<<"$output"; then
    echo "the read without the lock was rejected, but not by the thread-safety analysis:"
    echo "$output"
    exit 1
fi
echo "rejected as expected:"
echo "$output"
