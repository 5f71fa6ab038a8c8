#!/bin/bash
# Installs what is missing, builds every target twice (plain, and with the address and
# undefined-behaviour sanitizers) and runs every test of both builds.
set -euo pipefail
cd "$(dirname "$0")"
./install-packages.sh
jobs="$(nproc)"
status=0
for config in release sanitize; do
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [[ "$config" == sanitize ]] && flags+=(-DSPREADSHEETS_SANITIZE=ON)
  cmake -S . -B "build/$config" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "build/$config" -j "$jobs"
  echo "== tests: $config"
  (cd "build/$config" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=1
done
exit "$status"
