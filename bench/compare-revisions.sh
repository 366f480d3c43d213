#!/bin/bash
# Times the engine of two or more git revisions by turns in one process, the
# first as the reference: each revision's engine is built from its own
# sources (a temporary worktree, its own CMake flags) into an A/B module, and
# engine_ab from this checkout runs them. Linux only.
#
# usage: bench/compare-revisions.sh [--kernel clear|sse2|avx2] [engine_ab options] REV REV...
set -euo pipefail

root=$(git rev-parse --show-toplevel)
kernel=avx2
options=()
revisions=()
while (($#)); do
    case $1 in
    --kernel) kernel=$2; shift 2 ;;
    --size | --block | --rounds) options+=("$1" "$2"); shift 2 ;;
    *) revisions+=("$1"); shift ;;
    esac
done
if ((${#revisions[@]} < 2)); then
    echo "usage: bench/compare-revisions.sh [--kernel K] [--size S] [--block N] [--rounds R] REV REV..." >&2
    exit 2
fi

work=$(mktemp -d)
cleanup() {
    for tree in "$work"/tree-*; do
        [[ -d $tree ]] && git -C "$root" worktree remove --force "$tree"
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A step's output only where it fails: a revision that does not build says why.
quietly() {
    if ! "$@" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "compare-revisions: failed: $*" >&2
        exit 1
    fi
}

quietly cmake --preset default -S "$root"
quietly cmake --build "$root/build/default" --target engine_ab

modules=()
for i in "${!revisions[@]}"; do
    rev=${revisions[$i]}
    tree=$work/tree-$i
    git -C "$root" worktree add --quiet --detach "$tree" "$rev"
    quietly cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUELVARN_BUILD_BENCH=OFF -DQUELVARN_WERROR=OFF
    quietly cmake --build "$tree/build" --target quelvarn_engine quelvarn_platform
    # This checkout's module source, that revision's engine and headers.
    module=$work/$i-$(git -C "$root" rev-parse --short "$rev").so
    c++ -std=c++20 -O2 -fPIC -shared -I"$tree" "$root/bench/EngineModule.cpp" "$root/bench/BenchInstance.cpp" \
        -Wl,--whole-archive "$tree/build/engine/libquelvarn_engine.a" -Wl,--no-whole-archive \
        "$tree/build/platform/libquelvarn_platform.a" -Wl,-Bsymbolic -o "$module"
    modules+=("$module:$kernel")
done

# One processor, where there is a choice: the turns then share its caches.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) > 2 ? 2 : 0))")
"${pin[@]}" "$root/build/default/bench/engine_ab" "${options[@]}" "${modules[@]}"
