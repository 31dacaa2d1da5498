#!/usr/bin/env bash
# Builds the sanitizer build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps.sh base test windows dos
cmake --workflow --preset test
# The DOS build, its quillo.exe tested in DOSBox against the test build's.
cmake --preset dos
cmake --build --preset dos
ctest --test-dir build/test -L dos --output-on-failure
# The fuzz targets, each for a short bounded time; any finding fails the run.
tools/fuzz/run.sh 20
# The Windows builds with mingw-w64, tested under Wine; reuses the test build.
./.ci/windows.sh
