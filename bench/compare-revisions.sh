#!/bin/bash
# Times the engine of two or more git revisions by turns in one process, the
# first as the reference: each revision's engine is built from its own
# sources (a temporary worktree, its own CMake flags) into an A/B module, and
# engine_ab from this checkout runs them. With --windows, the 32-bit Windows
# builds (each revision's own toolchain file), run under Wine.
#
# usage: bench/compare-revisions.sh [--windows] [--kernel clear|sse2|avx2] [engine_ab options] REV REV...
set -euo pipefail

root=$(git rev-parse --show-toplevel)
kernel=avx2
windows=false
options=()
revisions=()
while (($#)); do
    case $1 in
    --kernel) kernel=$2; shift 2 ;;
    --windows) windows=true; shift ;;
    --size | --block | --rounds) options+=("$1" "$2"); shift 2 ;;
    *) revisions+=("$1"); shift ;;
    esac
done
if ((${#revisions[@]} < 2)); then
    echo "usage: bench/compare-revisions.sh [--windows] [--kernel K] [--size S] [--block N] [--rounds R] REV REV..." >&2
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

if $windows; then
    preset=windows
    configure=(--toolchain cmake/toolchain-mingw-i686.cmake)
    module_flags=()
    suffix=dll
    driver=$root/build/windows/bench/engine_ab.exe
else
    preset=default
    configure=()
    # Each module's engine calls its own functions (as a DLL's always does).
    module_flags=(-fPIC -Wl,-Bsymbolic)
    suffix=so
    driver=$root/build/default/bench/engine_ab
fi

# What the revision's configured build compiles and links modules with.
configured() {
    sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$tree"/build/CMakeFiles/*/CMakeCXXCompiler.cmake
}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$tree/build/CMakeCache.txt"; }

quietly cmake --preset "$preset" -S "$root"
quietly cmake --build "$root/build/$preset" --target engine_ab

modules=()
for i in "${!revisions[@]}"; do
    rev=${revisions[$i]}
    tree=$work/tree-$i
    git -C "$root" worktree add --quiet --detach "$tree" "$rev"
    # The toolchain file is the revision's own: configure from its tree.
    (cd "$tree" && quietly cmake -S . -B build -G Ninja "${configure[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUELVARN_BUILD_BENCH=OFF -DQUELVARN_WERROR=OFF)
    quietly cmake --build "$tree/build" --target quelvarn_engine quelvarn_platform
    # This checkout's module source, that revision's engine and headers.
    module=$work/$i-$(git -C "$root" rev-parse --short "$rev").$suffix
    read -ra cxx_flags <<<"$(cached CMAKE_CXX_FLAGS)"
    read -ra link_flags <<<"$(cached CMAKE_MODULE_LINKER_FLAGS)"
    quietly "$(configured CMAKE_CXX_COMPILER)" "${cxx_flags[@]}" "${module_flags[@]}" -std=c++20 -O2 -shared \
        -I"$tree" "$root/bench/EngineModule.cpp" "$root/bench/BenchInstance.cpp" \
        -Wl,--whole-archive "$tree/build/engine/libquelvarn_engine.a" -Wl,--no-whole-archive \
        "$tree/build/platform/libquelvarn_platform.a" "${link_flags[@]}" -o "$module"
    modules+=("$module:$kernel")
done

# One processor, where there is a choice: the turns then share its caches.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) > 2 ? 2 : 0))")
if $windows; then
    # A Wine session that ends with this script; it replaces the cleanup
    # trap, so it calls the cleanup when it is done.
    quelvarn_after_wine() { cleanup; }
    source "$root/.ci/wine-env.sh"
    "${pin[@]}" wine "$driver" "${options[@]}" "${modules[@]}"
else
    "${pin[@]}" "$driver" "${options[@]}" "${modules[@]}"
fi
