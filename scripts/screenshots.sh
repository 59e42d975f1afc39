#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb with a window manager:
#   bash scripts/install-deps.sh --docs
#   bash scripts/screenshots.sh build/release/app/korventa [OUTPUT_DIR]
# The main window after a calculation, the context menus of the result list
# and of a field, the plot window (linear and logarithmic), and the main
# window at QT_SCALE_FACTOR=2 and under a dark GTK theme.
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$@"
fi
shift
korventa=$(realpath "$1")
out=$(realpath "${2:-docs}")
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

openbox --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e $work/wm-ready ]] && break; sleep 0.1; done

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
# The window with the frame that the window manager drew round it.
shoot() { import -silent -frame -window "$1" "$2"; }
settle() { sleep 1; }
# The client area's position and size on the screen, as X, Y, WIDTH, HEIGHT.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $NF}
    /Absolute upper-left Y/ {print "Y=" $NF} /Width:/ {print "WIDTH=" $NF}
    /Height:/ {print "HEIGHT=" $NF}'
}

"$korventa" &
pids+=($!)
main=$(window Korventa)
settle
xdotool key --window "$main" Return
settle
shoot "$main" "$out/korventa-window.png"

# The list's context menu, over the list: the window and the menu together.
eval "$(geometry "$main")"
xdotool mousemove $((X + 300)) $((Y + 50)) click 3
settle
crop="$((WIDTH + 160))x$((HEIGHT + 50))+$((X - 10))+$((Y - 30))"
import -silent -window root -crop "$crop" "$out/korventa-context-menu.png"
xdotool key Escape
settle
# A field's context menu: its own entries, then the polynomial's, the
# history's and the program's, which reach well below the window.
xdotool mousemove $((X + 80)) $((Y + 292)) click 3
settle
import -silent -window root -crop "$((WIDTH + 160))x$((HEIGHT + 340))+$((X - 10))+$((Y - 30))" \
  "$out/korventa-field-menu.png"
xdotool key Escape

xdotool key --window "$main" ctrl+g
plot=$(window "Nullstellen in der komplexen Ebene")
settle
eval "$(geometry "$plot")"
xdotool mousemove $((X + 150)) $((Y + 120))
settle
shoot "$plot" "$out/korventa-plot.png"

# x^10 + 1000 x^2 - 0.001: two roots near 0.001, eight near 2.4, on the
# logarithmic radial scale (the plot's menu, second entry).
xdotool windowactivate --sync "$main"
eval "$(geometry "$main")"
xdotool mousemove $((X + 88)) $((Y + 52)) click 1
texts=(1 0 0 0 0 0 0 0 1000 0 -0.001)
for i in "${!texts[@]}"; do
  ((i == 0)) || xdotool key --window "$main" Tab
  xdotool key --window "$main" ctrl+a
  xdotool type --window "$main" -- "${texts[$i]}"
done
xdotool key --window "$main" Return
xdotool windowactivate --sync "$plot"
xdotool mousemove --window "$plot" 200 200 click 3
settle
xdotool key Down Down Return
settle
shoot "$plot" "$out/korventa-plot-logarithmic.png"
kill "${pids[-1]}"

QT_SCALE_FACTOR=2 "$korventa" &
pids+=($!)
main=$(window Korventa)
settle
xdotool key --window "$main" Return
settle
shoot "$main" "$out/korventa-window-scale2.png"
kill "${pids[-1]}"

# A dark desktop theme, read through Qt's GTK platform theme.
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$korventa" &
pids+=($!)
main=$(window Korventa)
settle
xdotool key --window "$main" Return
settle
shoot "$main" "$out/korventa-window-dark.png"
