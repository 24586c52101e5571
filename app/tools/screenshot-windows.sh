#!/usr/bin/env bash
# Takes the README picture docs/window-windows.png: velmora.exe as Wine draws
# it, in a Wine desktop of its own on a virtual 96 dpi display (Xvfb), in a
# fresh Wine prefix where "ＭＳ Ｐゴシック" is replaced by Noto Sans CJK JP
# (fonts-noto-cjk). The caption buttons are glyphs of Wine's Marlett font
# (fonts-wine), copied into the prefix's font folder: without it they show as
# the letters "0 1 r". The picture is the window's stored outer frame,
# 534 × 558 at (697, 261).
# Usage: app/tools/screenshot-windows.sh [BUILD_DIR]   (default: build/windows)
# Needs xvfb, xdotool, imagemagick, fonts-noto-cjk and fonts-wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}

cmake --build "$build" --target velmora -j2
exe=$(find "$build" -name velmora.exe -path '*app*' | head -n 1)
marlett=/usr/share/wine/fonts/marlett.ttf
[ -f "$marlett" ] || { echo "$marlett is missing: apt-get install fonts-wine" >&2; exit 1; }
work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine=$(command -v wine || echo /usr/lib/wine/wine64)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24 -dpi 96" bash -c '
  set -euo pipefail
  "$0" wineboot -i >/dev/null 2>&1
  cp "$3" "$WINEPREFIX/drive_c/windows/Fonts/"
  "$0" reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" /v "ＭＳ Ｐゴシック" /t REG_SZ \
    /d "Noto Sans CJK JP" /f >/dev/null
  "$0" explorer /desktop=velmora,1280x900 "$1" &
  xdotool search --sync --name "^velmora - Wine desktop$" >/dev/null
  sleep 5  # the window is created and painted inside the Wine desktop
  import -window root "$2/screen.png"
' "$wine" "$exe" "$work" "$marlett"
mkdir -p docs
convert "$work/screen.png" -crop 534x558+697+261 +repage docs/window-windows.png
echo "wrote docs/window-windows.png"
