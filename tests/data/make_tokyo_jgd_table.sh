#!/usr/bin/env bash
# Writes tokyo_jgd_epsg15483.txt: cell centres of the 50 m grid across Japan
# and its remote islands, on the Tokyo datum, and where PROJ's pipeline for
# EPSG:15483 (as `projinfo -k operation EPSG:15483 -o PROJ` prints it) puts
# them on JGD2011, and where the inverse pipeline (cct -I) carries that
# JGD2011 point back. Columns: Tokyo latitude, Tokyo longitude, JGD2011
# latitude, JGD2011 longitude, Tokyo latitude and longitude again, degrees. Needs PROJ's cct (Debian: proj-bin).
# Run it again only to change the points; the tests read what it wrote.
set -euo pipefail
cd "$(dirname "$0")"
pipeline='+proj=pipeline
  +step +proj=axisswap +order=2,1
  +step +proj=unitconvert +xy_in=deg +xy_out=rad
  +step +proj=push +v_3
  +step +proj=cart +ellps=bessel
  +step +proj=helmert +x=-146.414 +y=507.337 +z=680.507
  +step +inv +proj=cart +ellps=GRS80
  +step +proj=pop +v_3
  +step +proj=unitconvert +xy_in=rad +xy_out=deg
  +step +proj=axisswap +order=2,1'
python3 - > points.tmp <<'PY'
import math
# A lattice over the main islands and the sea between them, then the remote
# islands EPSG names for the transformation's worst errors, and more.
points = [(24.0 + 1.2 * i, 122.9 + 1.4 * j) for i in range(19) for j in range(17)]
points += [
    (24.4525, 122.9880),  # Yonaguni
    (24.3450, 124.1560),  # Ishigaki
    (24.6650, 124.6980),  # Tarama
    (25.8470, 131.2440),  # Minami-Daito
    (25.9560, 131.3010),  # Kita-Daito
    (24.7840, 141.3200),  # Io-To
    (27.0900, 142.1920),  # Chichi-jima
    (24.2870, 153.9810),  # Minami-Tori-shima
    (20.4250, 136.0810),  # Okino-Tori-shima
    (45.1800, 141.2400),  # Rishiri
    (34.4000, 129.3300),  # Tsushima
    (33.1100, 139.7900),  # Hachijo-jima
    (43.3300, 145.5800),  # Nemuro
    (35.6895, 139.6917),  # Tokyo station's cell
]
for lat, lon in points:
    # The centre of the cell that holds the point.
    clat = (math.floor(lat * 2400) + 0.5) / 2400
    clon = (math.floor(lon * 1600) + 0.5) / 1600
    print(f"{clat:.15f} {clon:.15f} 0 0")
PY
{
  echo "# Tokyo datum lat lon -> JGD2011 lat lon (degrees), by PROJ $(proj 2>&1 | head -1 | grep -o "Rel\. [0-9.]*" || true)"
  echo "# made by make_tokyo_jgd_table.sh: cct -d 15 with EPSG:15483's pipeline, forward and -I"
  cct -d 15 $pipeline < points.tmp | awk '{print $1, $2, 0, 0}' > forward.tmp
  paste -d' ' <(cut -d' ' -f1,2 points.tmp) <(cut -d' ' -f1,2 forward.tmp) \
    <(cct -d 15 -I $pipeline < forward.tmp | awk '{print $1, $2}')
} > tokyo_jgd_epsg15483.txt
rm points.tmp forward.tmp
