#!/bin/bash
# Installs what is missing, builds and starts one program: ./run.sh celora64|celora45|sumwise|velta
set -euo pipefail
cd "$(dirname "$0")"
program="${1:?name a program: celora64, celora45, sumwise or velta}"
shift
./install-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPREADSHEETS_WARNINGS_AS_ERRORS=OFF \
  -DSPREADSHEETS_SANITIZE=OFF >/dev/null
cmake --build build/release --target "$program"
binary="$(find build/release -type f -name "$program" -perm -u+x | head -n 1)"
exec "$binary" "$@"
