#!/usr/bin/env bash
# On a machine without a display every program's --help prints its help (exit 0), and velta-host
# asked to open a screen says there is no display and how to run offscreen or headless (exit 2).
#   help_without_display.sh VELTA_HOST PROGRAM...
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
host="$1"
failed=0
for program in "$@"; do
  [ -n "$program" ] || continue
  out="$("$program" --help 2>&1)"
  rc=$?
  if [ "$rc" -ne 0 ] || ! grep -q -- "--" <<<"$out"; then
    echo "FAIL: $program --help exited $rc:"
    echo "$out"
    failed=1
  fi
done
out="$("$host" --conninfo "host=/nonexistent" --screen prelabel 2>&1)"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -q "there is no display" <<<"$out" || ! grep -q "QT_QPA_PLATFORM=offscreen" <<<"$out" ||
  ! grep -q "xvfb-run" <<<"$out"; then
  echo "FAIL: velta-host --screen prelabel without a display exited $rc:"
  echo "$out"
  failed=1
fi
exit "$failed"
