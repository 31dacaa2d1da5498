#!/usr/bin/env bash
# Builds the sanitizer build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-deps.sh
cmake --workflow --preset test
