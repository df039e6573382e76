# Sourced by every script that builds: the compiler-cache set-up they share. Values the caller already
# exported are kept.
#
#   . scripts/lib/build-env.sh      (from the checkout's top folder)
#
# CCACHE_BASEDIR and CCACHE_NOHASHDIR make the cached objects independent of the checkout's folder, so a
# fresh clone elsewhere still hits them. CCACHE_MAXSIZE=20G keeps the ci, release, tsan and fuzz objects
# of the current tree cached together (several GB each, growing with the code); it is set only when the
# disk holding the cache has room for it with 10 GiB to spare, else ccache's own limit stays.
fl_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$fl_checkout}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ -z "${CCACHE_MAXSIZE:-}" ] && command -v ccache >/dev/null 2>&1; then
    fl_cache_dir=$(ccache -k cache_dir 2>/dev/null || true)
    if [ -n "$fl_cache_dir" ] && mkdir -p "$fl_cache_dir" 2>/dev/null; then
        # What the cache holds already counts as room: it is part of the 20G.
        fl_used_kib=$(ccache --print-stats 2>/dev/null | awk '$1 == "cache_size_kibibyte" { print $2 }')
        fl_free_kib=$(df -Pk "$fl_cache_dir" 2>/dev/null | awk 'NR == 2 { print $4 }')
        if [ -n "$fl_free_kib" ] && [ $(((fl_free_kib + ${fl_used_kib:-0}) / 1048576)) -ge 30 ]; then
            export CCACHE_MAXSIZE=20G
        fi
    fi
    unset fl_cache_dir fl_used_kib fl_free_kib
fi
unset fl_checkout
