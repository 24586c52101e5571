#!/bin/sh
# Runs a Windows program with windows under Wine, on an X display (Xvfb when
# there is none), in a Wine folder of its own, and ends that folder's Wine
# afterwards:  wine_gui_run.sh WINE-RUN PREFIX PROGRAM [ARGUMENT...]
# Wine's desktop belongs to the display it was started on: shared with
# programs that ran without a display, or kept beyond the Xvfb that is
# stopped after the program, it would give a window nowhere to go.
set -u
wine_run=$1
prefix=$2
shift 2
"$(dirname "$0")/on_x_display.sh" "$wine_run" "$prefix" "$@"
status=$?
WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null
exit $status
