#!/usr/bin/env bash
# The main job on a fresh clone: installs what is missing, builds the driver
# and the plug-in (optimised, without the tests) and runs the driver on a
# bundled example. The result document goes to stdout; what the set-up and
# the build say, the log and the case's code go to stderr.
#   ./scripts/run-example.sh                  the example with errors and hints
#   ./scripts/run-example.sh examples/*.xml   other cases, driver options too
#   BUILD_DIR  the build tree (default build/release)
#   JOBS       parallel build jobs (default: all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh" >&2
build="${BUILD_DIR:-$root/build/release}"
jobs="${JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target ust2015driver >&2
if [ $# -eq 0 ]; then
  set -- "$root/examples/ust2015_fehler_hinweise.xml"
fi
exec "$build/bin/ust2015driver" "$@"
