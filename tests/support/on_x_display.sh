#!/bin/sh
# Runs a command on an X display: the one in DISPLAY, or else a virtual one
# (Xvfb) started for it and stopped after it.
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24 -dpi 96" "$@"
