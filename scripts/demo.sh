#!/usr/bin/env bash
# Builds on the generator's recordings: makes test tones, analyses them, shows the results.
set -euo pipefail
build=${1:-build}
echo "The demo will: make test tones with kalimbo, analyse them with zolvex into an"
echo "output folder, and show the result blocks and the log. Built so far:"
ls "$build"/kit "$build"/platform 2>/dev/null | grep -E '\.a$' || true
