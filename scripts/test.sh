#!/usr/bin/env bash
# Installs what is missing; builds the game, its tools and the benchmarks in a Release build
# (the compiler the game is built with), where the input receiver runs under valgrind, and
# everything but the benchmarks in a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where every test runs; then runs each libFuzzer target for a
# bounded time. Exits non-zero on any failure.
#   VE_FUZZ_BUDGET   wall-clock seconds for all the fuzzing together (default 90); each target
#                    gets its share of it, one target per core at a time, 10 to 60 seconds each.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
jobs=$(ve_jobs)
fuzz_budget=${VE_FUZZ_BUDGET:-90}

bash "$root/scripts/install-deps.sh"

echo "== Layers"
python3 "$root/scripts/check-layers.py"

# Drawing tests need an X display; start a virtual one when there is none.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  ve_start_xvfb 1280x1024x24 || { echo "test.sh: could not start Xvfb" >&2; exit 1; }
fi
# Sound tests never need hardware; OpenAL Soft's null backend is enough unless a test says otherwise.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

# The Release build checks that the game and the benchmarks build with the game's own
# compiler, and runs the input receiver's rows under valgrind against the receiver at -O3
# (tests/CMakeLists.txt), where an unset value an optimised comparison reads shows that the
# sanitizer build may miss; every test, those rows too, runs in the sanitizer build. Under
# CI the rest only has to build, not run fast: a directory of its own at -O1 (the receiver
# keeps its -O3) compiles in about two thirds of the time and leaves build/ (the game's and
# the benchmarks', at -O3) as it is. The test program is named among the targets: the build
# makes only those.
release_dir="$root/build"
release_flags=()
if [ "${CI:-}" = true ]; then
  release_dir="$root/build-ci"
  release_flags=(-DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG")
fi
echo "== Release build of the game, its tools and the benchmarks"
cmake -S "$root" -B "$release_dir" -DCMAKE_BUILD_TYPE=Release "${release_flags[@]}" >/dev/null
cmake --build "$release_dir" -j "$jobs" --target lnfw3 ve_sample ve_benchmarks input_receiver_valgrind_tests
echo "== The input receiver under valgrind, optimised as the game is"
(cd "$release_dir" && ctest -R '^InputReceiverUnderValgrind$' --no-tests=error --output-on-failure)

echo "== Sanitizer build (ASan + UBSan, clang) and every test"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVE_SANITIZE=ON -DVE_FUZZ=ON -DVE_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
# The leak checker's walk over dynamic TLS blocks crashes now and then on a block of a library
# the GL driver has let go (a stale entry); without the interception it keeps no such list.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs")

# One fuzzer per core: more would only share the cores and each would fuzz less. They all
# run for the same time, so batches of one per core keep every core busy; the time of each
# is the budget shared among the batches, so fewer cores or more targets cost no more time.
fuzz_dir="$root/build-asan/fuzz"
targets=$(find "$fuzz_dir" -maxdepth 1 -name 'fuzz_*' -type f -executable 2>/dev/null | wc -l)
batches=$(( (targets + jobs - 1) / jobs ))
fuzz_seconds=$(( batches > 0 ? fuzz_budget / batches : 0 ))
[ "$fuzz_seconds" -gt 60 ] && fuzz_seconds=60
[ "$fuzz_seconds" -lt 10 ] && fuzz_seconds=10
echo "== Fuzzing ($targets targets, ${fuzz_seconds}s each, $jobs at a time)"
pids=()
names=()
failed=0
# Waits for the running batch and reports each fuzzer.
wait_batch() {
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "${names[$i]}: $(grep -E '^Done [0-9]+ runs' "$root/build-asan/${names[$i]}.log" || echo ok)"
    else
      echo "${names[$i]} FAILED:"; tail -n 60 "$root/build-asan/${names[$i]}.log"; failed=1
    fi
  done
  pids=()
  names=()
}
if [ -d "$fuzz_dir" ]; then
  for target in "$fuzz_dir"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    # A fresh corpus from the seeds for every run.
    corpus="$root/build-asan/corpus-$name"
    rm -rf "$corpus" && mkdir -p "$corpus"
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    made="$fuzz_dir/seeds/${name#fuzz_}"  # seeds the build makes (sounds)
    [ -d "$made" ] && cp -r "$made"/. "$corpus"/
    [ "${#pids[@]}" -lt "$jobs" ] || wait_batch
    "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=20 \
      -artifact_prefix="$root/build-asan/$name-" "$corpus" >"$root/build-asan/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
fi
wait_batch
[ "$failed" -eq 0 ] || exit 1
echo "All tests passed."
