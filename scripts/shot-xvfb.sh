#!/bin/sh
# The program on a virtual X server, started as "make run" starts it: once
# its window "Varko" is mapped the screen is photographed into
# <build>/shots/xvfb-main.png, and the window is closed through its menu
# ("Файл", then its last item "Выход"). Fails when the picture is blank or
# the program does not end with 0. Usage: shot-xvfb.sh [build folder]
set -e
BUILD=$(cd "${1:-build}" && pwd)
for tool in xvfb-run xdotool import; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is missing: run make deps" >&2; exit 77; }
done
mkdir -p "$BUILD/shots"
rm -f "$BUILD/shots/xvfb-main.png"
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -eu -c '
    BUILD=$1
    cd "$BUILD"
    # The X server, not the off-screen platform window tests may have set.
    unset QT_QPA_PLATFORM
    ./varko &
    pid=$!
    win=$(timeout 60 xdotool search --sync --onlyvisible --name "^Varko\$" | head -n 1)
    [ -n "$win" ] || { echo "no window named Varko" >&2; kill $pid; exit 1; }
    # The first paint follows the mapping: photograph once the picture has
    # more than one colour, within ten seconds.
    for i in $(seq 1 100); do
        import -window root "$BUILD/shots/xvfb-main.png"
        [ "$(convert "$BUILD/shots/xvfb-main.png" -format "%k" info:)" -gt 1 ] && break
        sleep 0.1
    done
    colours=$(convert "$BUILD/shots/xvfb-main.png" -format "%k" info:)
    # "Файл" is the first menu of the bar; Up goes to its last item, "Выход".
    # A menu still opening misses the keys: then again, five times at most.
    for i in 1 2 3 4 5; do
        xdotool mousemove --window "$win" 20 10 click 1
        sleep 0.3
        xdotool key Up Return
        for j in $(seq 1 20); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
        kill -0 $pid 2>/dev/null || break
    done
    status=0
    wait $pid || status=$?
    echo "xvfb-main.png: $colours colours; the program ended with $status"
    [ "$colours" -gt 1 ] && [ "$status" -eq 0 ]
' sh "$BUILD"
