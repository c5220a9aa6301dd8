#!/usr/bin/env bash
# The README's on-screen demo (scripts/demo with a display) under a real X server: an Xvfb of
# 1366x768 started here, scripts/demo with the suite's build, a database cloned from the suite's
# template and a folder of its own. velta-host writes what the window it opened shows; the pre-label
# screen must be open on the X server, within its screen, showing line 1 and that line's balance as
# the demo plant has it (product 100100: 2 left over, 2 made today, 1 consumed, 4 in all, 3 left;
# product 100300: 1 made today, 1 left).
#   demo_on_display.sh SOURCE_DIR BINARY_DIR     (VELTA_TEST_PGDIR: the suite's cluster)
set -uo pipefail
src="$1"
bin="$2"
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/setup installs xvfb)"; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/velta-demo-x.XXXXXX")"
db="demo_x_$$"
admin=(psql -X -q -v ON_ERROR_STOP=1 -h "$VELTA_TEST_PGDIR" -U velta -d postgres)
xpid=""
cleanup() {
  [ -f "$work/demo/printer.pid" ] && kill "$(cat "$work/demo/printer.pid")" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  "${admin[@]}" -c "drop database if exists $db" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody holds: Xvfb picks it and writes it to the file descriptor given.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
display=":$(tr -d '[:space:]' <"$work/display")"

"${admin[@]}" -c "create database $db template velta_template" || exit 1
conninfo="host=$VELTA_TEST_PGDIR dbname=$db user=velta"

out="$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" "$src/scripts/demo" --build "$bin" \
  --conninfo "$conninfo" --dir "$work/demo" -- --contents "$work/screen.txt" --screenshot "$work/screen.png" 2>&1)"
rc=$?
if [ "$rc" -ne 0 ] || [ ! -s "$work/screen.txt" ]; then
  echo "FAIL: scripts/demo on display $display exited $rc:"
  echo "$out"
  exit 1
fi
failed=0
expect() {  # WHAT REGEX
  if ! grep -Eq -- "$2" "$work/screen.txt"; then
    echo "FAIL: the window does not show $1 (/$2/)"
    failed=1
  fi
}
expect "the pre-label screen on the X server" '^window velta::prelabels::TF_PreEtiqueta "Pré Etiqueta" .* \(xcb\)$'
expect "line 1 chosen" '^box DBLookupComboBox1: Desossa Bovinos - Linha 1$'
expect "the printer the demo proposes" '^box ComboBox1: socket://127\.0\.0\.1:[0-9]+$'
expect "product 100100's balance" '^  row [0-9]+: .*100100 \| Picanha Bovina Resfriada \| 2 \| 2 \| 1 \| 4 \| 3$'
expect "product 100300's balance" '^  row [0-9]+: .*100300 \| Fraldinha Bovina Congelada \| 0 \| 1 \| 0 \| 1 \| 1$'
# Within the screen: the window's frame starts on it and ends on it.
read -r w h x y sw sh < <(sed -nE '1s/.* ([0-9]+)x([0-9]+) at (-?[0-9]+),(-?[0-9]+) on a screen of ([0-9]+)x([0-9]+).*/\1 \2 \3 \4 \5 \6/p' \
  "$work/screen.txt")
if [ "${sw:-0}" -ne 1366 ] || [ "${sh:-0}" -ne 768 ] || [ "$x" -lt 0 ] || [ "$y" -lt 0 ] ||
  [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
  echo "FAIL: the window (${w}x${h} at $x,$y) is not within the screen (${sw}x${sh})"
  failed=1
fi
[ -s "$work/screen.png" ] || { echo "FAIL: no picture of the window"; failed=1; }
if ((failed)); then
  echo "--- what the window showed:"
  cat "$work/screen.txt"
  echo "--- scripts/demo said:"
  echo "$out"
fi
exit "$failed"
