#!/usr/bin/env bash
# Runs the whole suite of one build tree. Window tests run offscreen; the
# real-window tests start an X server of their own.
set -euo pipefail
build=${1:-build}

# A private runtime folder, as a desktop session gives one.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
