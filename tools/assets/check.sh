#!/bin/sh
# Regenerates every asset into a temporary folder and fails when data/ differs from its sources.
exec /usr/bin/python3 "$(dirname "$0")/build.py" --check "$@"
