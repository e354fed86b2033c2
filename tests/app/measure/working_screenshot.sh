#!/bin/bash
# A picture of "Grafik i tabela iteracija" with the working of iteration 3 beside the
# table, taken from a real X server (Xvfb with openbox), for a person to look at.
# Needs xvfb (xvfb-run), openbox, xdotool and imagemagick (import).
#
#   tests/app/measure/working_screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(realpath "${1:?usage: working_screenshot.sh BUILD_DIR OUT.png}")
out=$(realpath -m "${2:?usage: working_screenshot.sh BUILD_DIR OUT.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/run.sh" <<RUN
#!/bin/bash
openbox >/dev/null 2>&1 &
wm=\$!
sleep 1
"$build/src/app/gradijent" >/dev/null 2>&1 &
app=\$!
sleep 3
w=\$(xdotool search --name "Nelinearno programiranje" | head -1)
xdotool windowfocus --sync "\$w"
for text in 'x^2+2y^2' 'x+y<=10' 2 1 0.0001 1; do
    xdotool type --delay 20 "\$text"
    xdotool key Tab
done
xdotool key Right # "min"
xdotool key alt+i
sleep 2
xdotool key alt+g
sleep 2
g=\$(xdotool search --name "Grafik i tabela iteracija" | head -1)
xdotool windowsize "\$g" 1000 720
sleep 1
xdotool mousemove --window "\$g" 121 573 click 1 # row 2: the iteration that leaves point 2
sleep 1
import -window root "$out"
kill \$app \$wm
RUN
chmod +x "$work/run.sh"
cd "$work"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/run.sh"
echo "screenshot: $out"
