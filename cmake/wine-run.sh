#!/bin/sh
# Runs a Windows program of the cross build under Wine, for ctest and for
# test discovery:  wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The program's exit status is this script's.
#
# PREFIX is Wine's own folder inside the build tree. Wine's debug channels
# are silenced and it never offers to install Mono or Gecko.
#
# Starting Wine costs seconds: the first start in a new prefix makes the
# prefix (tens of seconds), and every start without a running wineserver
# starts the server and Wine's system processes again (about 3 s; Debian's
# wineserver lets them go as soon as the last program ends). So under a lock,
# which tests started in parallel wait on, the prefix is made once, and a
# wineserver that stays 60 s after its last program is started together with
# the system processes, all detached from this program's output: ctest waits
# until every holder of a test's output has closed it.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# Debian's wine package gives /usr/bin/wine; wine64 alone only this.
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&-
    # wineboot returns before the prefix's registry is written out.
    "$wineserver" -w 9>&-
  fi
  # Fails at once when a server is already running. The server and the
  # system processes outlive this lock: they must not hold it.
  if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$prefix.lock"
exec "$wine" "$@"
