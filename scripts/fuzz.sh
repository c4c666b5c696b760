#!/usr/bin/env bash
# Builds every fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) and runs each for a while, starting from
# a copy of its corpus. The test command only replays the corpora; this is for
# timed runs.
#
#   ./scripts/fuzz.sh                  # every target, 60 s each
#   ./scripts/fuzz.sh 600 xml_reader   # one target, 10 minutes
#
# New inputs land in build/fuzz/corpus/<name>/, crashes in
# build/fuzz/findings/<name>/; copy the ones worth keeping into fuzz/corpus/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$root/scripts/setup-deps.sh"
if ! command -v clang++ >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y clang
fi
build="${BUILD_DIR:-$root/build/fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DUST_BUILD_TESTS=ON -DUST_LIBFUZZER=ON
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do
    stem="$(basename "$src" .cpp)"
    targets+=("${stem%_fuzz}")
  done
fi
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  [ -d "$root/fuzz/corpus/$name" ] && cp -rn "$root/fuzz/corpus/$name/." "$corpus/"
  echo "== $name: $seconds s"
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -artifact_prefix="$findings/" \
    -print_final_stats=1 "$corpus" || status=1
done
exit $status
