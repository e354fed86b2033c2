#!/bin/bash
# Measures the desktop application under Xvfb: the time from process start to the main
# window shown, and the peak memory after a solve of the worked example and a look at
# the About dialog. Needs xvfb (xvfb-run) and xdotool.
#
#   tests/app/measure/measure_app.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "${1:?usage: measure_app.sh BUILD_DIR [RUNS]}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run on its own X server: start, then drive the window while the watcher waits.
cat >"$work/run.sh" <<RUN
#!/bin/bash
"$build/tests/app/measure/app_startup_watch" "$build/src/app/gradijent" 4 &
watcher=\$!
sleep 1
w=\$(xdotool search --name "Nelinearno programiranje" | head -1)
xdotool windowfocus --sync "\$w"
for text in 'x^2+2y^2' 'x+y<=10' 2 1 10 1; do
    xdotool type --delay 5 "\$text"
    xdotool key Tab
done
xdotool key Right # from "max" to "min"
xdotool key alt+i
sleep 0.3
xdotool key alt+o
sleep 0.3
xdotool key Return
wait \$watcher
RUN
chmod +x "$work/run.sh"

cd "$work"
for ((i = 1; i <= runs; i++)); do
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" 2>/dev/null
done >"$work/results"
sort -t= -k2 -n <(grep '^startup_ms=' "$work/results") | cut -d= -f2 >"$work/startup"
peak=$(grep '^peak_kb=' "$work/results" | cut -d= -f2 | sort -n | tail -1)
n=$(wc -l <"$work/startup")
echo "runs: $n"
echo "start-up to main window shown: min $(head -1 "$work/startup") ms," \
    "median $(sed -n "$(((n + 1) / 2))p" "$work/startup") ms, max $(tail -1 "$work/startup") ms"
echo "peak memory (VmHWM): $((peak / 1024)) MB ($peak kB)"
