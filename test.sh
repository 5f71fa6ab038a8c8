#!/bin/bash
# The test command (CI runs it on a clean machine): installs what is missing, checks the format of every
# source against .clang-format, builds every target twice (plain, and with the address and
# undefined-behaviour sanitizers) with every warning an error and runs every test of both builds (the
# terminal tests under tmux and the window tests under Xvfb included), runs the .clang-tidy checks over
# the plain build's sources, and builds the window backend's tests with the thread sanitizer and runs
# them. The checks cover the console layer and every program folder there is.
set -euo pipefail
cd "$(dirname "$0")"
./install-packages.sh
jobs="$(nproc)"
status=0

# The console layer and every program folder (a top-level folder with its own CMakeLists.txt).
source_folders=(console)
for folder in */; do
  folder="${folder%/}"
  [[ "$folder" != console && -f "$folder/CMakeLists.txt" ]] && source_folders+=("$folder")
done
mapfile -t sources < <(find "${source_folders[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)

echo "== format: ${source_folders[*]}"
clang-format --dry-run --Werror "${sources[@]}" || status=1

for config in release sanitize; do
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPREADSHEETS_WARNINGS_AS_ERRORS=ON -DSPREADSHEETS_SANITIZE=OFF)
  [[ "$config" == sanitize ]] && flags+=(-DSPREADSHEETS_SANITIZE=ON)
  cmake -S . -B "build/$config" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "build/$config" -j "$jobs"
  echo "== tests: $config"
  (cd "build/$config" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=1
done

echo "== tidy: ${source_folders[*]}"
folders_pattern="$(IFS='|'; echo "${source_folders[*]}")"
if ! run-clang-tidy -p build/release -j "$jobs" -quiet "^$PWD/($folders_pattern)/.*\.cpp\$" > build/tidy.log 2>&1; then
  grep -E "(warning|error):" build/tidy.log || cat build/tidy.log
  status=1
fi

if [[ -f console/window/CMakeLists.txt ]]; then
  echo "== window tests: thread sanitizer"
  cmake -S . -B build/thread -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPREADSHEETS_WARNINGS_AS_ERRORS=ON \
    -DSPREADSHEETS_THREAD_SANITIZE=ON >/dev/null
  cmake --build build/thread -j "$jobs" --target console_window_tests
  # Software OpenGL's own rasterizer threads are not instrumented and share its locks with the program's
  # thread: they render on the calling thread here, so that every report is about our code.
  LP_NUM_THREADS=0 build/thread/console/window/console_window_tests --gtest_brief=1 || status=1
fi
exit "$status"
