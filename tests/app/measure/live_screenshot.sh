#!/bin/bash
# A picture of Grafik after its start point was dragged and K slid (live exploration),
# taken from a real X server (Xvfb :8 with openbox), for a person to look at.
# Needs Xvfb, openbox, xdotool and imagemagick (import, convert).
#
#   tests/app/measure/live_screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(realpath "${1:?usage: live_screenshot.sh BUILD_DIR OUT.png}")
out=$(realpath -m "${2:?usage: live_screenshot.sh BUILD_DIR OUT.png}")
work=$(mktemp -d)
export DISPLAY=:8
# A settings folder of its own: the windows open where a first start puts them.
export XDG_CONFIG_HOME="$work/config"
app=""
wm=""
Xvfb :8 -screen 0 1366x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build/src/app/gradijent" >/dev/null 2>&1 &
app=$!
sleep 3
w=$(xdotool search --name "Nelinearno programiranje" | head -1)
xdotool windowmove "$w" 0 0
xdotool windowfocus --sync "$w"
# The textbook task: max -X^2-Y^2+4X+6Y, X+Y<=3, from (0, 0), accuracy 0.001, K -10.
for text in '-x^2-y^2+4x+6y' 'x+y<=3' 0 0 0.001 -10; do
    xdotool type --delay 20 -- "$text"
    xdotool key Tab
done
xdotool key alt+i
sleep 2
xdotool key alt+g
sleep 2
g=$(xdotool search --name "Grafik i tabela iteracija" | head -1)
xdotool windowmove "$g" 300 40
xdotool windowsize "$g" 1060 800
sleep 2
# The start's disc is the green of the legend's disc too, which lies higher up: the green
# pixels more than 30 rows below the highest are the start's.
import -window root "$work/screen.png"
read -r x y < <(convert "$work/screen.png" txt:- | awk -F'[,: ]+' '/#00963C/ { print $1, $2 }' |
    sort -k2,2n | awk 'NR == 1 { top = $2 } $2 > top + 30 { x += $1; y += $2; n++ }
                       END { printf "%d %d\n", x / n, y / n }')
xdotool mousemove "$x" "$y" mousedown 1
for i in $(seq 1 12); do
    xdotool mousemove $((x + 9 * i)) $((y - 3 * i))
    sleep 0.05
done
xdotool mouseup 1
sleep 1
# K from -10 to -6, a step at a time, on the slider that Alt+O reaches.
xdotool windowfocus --sync "$g"
xdotool key alt+o
for i in 1 2 3 4; do
    xdotool key Right
    sleep 0.2
done
sleep 1
xdotool mousemove $((x + 200)) $((y - 150))
sleep 1
import -window root "$out"
echo "screenshot: $out"
