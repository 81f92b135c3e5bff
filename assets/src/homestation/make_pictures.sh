#!/bin/sh
# Renders the home-station view's pictures from their sources here into assets/pictures/.
# A tool step only: the build uses the committed PNGs.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../pictures"
for svg in "$here"/button_*.svg "$here"/icon_autosoundoff_*.svg; do
    rsvg-convert -w 144 -h 144 -o "$out/$(basename "$svg" .svg).png" "$svg"
done
rsvg-convert -w 192 -h 192 -o "$out/icon_cameraoff_homestation01.png" "$here/icon_cameraoff_homestation01.svg"
rsvg-convert -w 640 -h 480 -o "$out/videoframe_homestation01.png" "$here/videoframe_homestation01.svg"
