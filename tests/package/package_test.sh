#!/usr/bin/env bash
# The Debian package as a plant's IT uses it: scripts/package builds it from this build tree, dpkg -i
# installs it on the machine, and then, from the installed files only, velta-pcp-db installs the
# library's objects into a fresh database holding the ERP stand-in (a clone of the test run's
# velta_erp_template), velta-host loads the installed plug-in and prints the day's pre-labels
# headless to the fake printer, and velta-box-label prints a box label there too. dpkg -r removes it and nothing
# of it may be left.
#   package_test.sh SOURCE_DIR BINARY_DIR FAKE_PRINTER
# Needs root (dpkg); skipped (77) otherwise, or when velta-pcp is already installed on the machine.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
source_dir="$1" binary_dir="$2" fake_printer="$3"
[ "$(id -u)" -eq 0 ] || { echo "skipped: dpkg -i needs root"; exit 77; }
preset="$(basename "$binary_dir")"
case "$preset" in
  release|debug) ;;
  *) echo "skipped: the $preset tree is sanitized; a plant's package is built from release (or debug)"; exit 77 ;;
esac

# Several build trees of one machine may run this test at once: one at a time.
exec 9>/tmp/velta-pcp-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' velta-pcp 2>/dev/null | grep -q "install ok installed"; then
  echo "skipped: velta-pcp is installed on this machine; this test would replace it"
  exit 77
fi

deb="$("$source_dir/scripts/package" "$preset" --no-build | tail -n 1)"
[ -f "$deb" ] || { echo "FAIL: scripts/package made no package"; exit 1; }
files="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')"

work="$(mktemp -d)"
db="velta_test_package_$$"
admin=(psql -X -q -v ON_ERROR_STOP=1 -h "$VELTA_TEST_PGDIR" -U velta -d postgres)
cleanup() {
  [ -f "$work/printer.pid" ] && kill "$(cat "$work/printer.pid")" 2>/dev/null || true
  dpkg -r velta-pcp >/dev/null 2>&1 || true
  "${admin[@]}" -c "drop database if exists $db with (force)" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

dpkg -i "$deb"
# From here on only installed files and the system's own programs: no path of the checkout or the
# build tree, and PATH holds only system folders.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
cd "$work"
"${admin[@]}" -c "create database $db template velta_erp_template"
conninfo="host=$VELTA_TEST_PGDIR dbname=$db user=velta"

out="$(velta-pcp-db install --conninfo "$conninfo")"
echo "$out"
grep -q "installed the library's objects .*scripts /usr/share/velta-pcp/sql" <<<"$out"
grep -q "nothing to change" <<<"$(velta-pcp-db install --conninfo "$conninfo")"
grep -q "current" <<<"$(velta-pcp-db check --conninfo "$conninfo")"

# velta-host takes the installed plug-in by default.
grep -q "(default:/usr/lib/[a-z0-9_-]*/velta-pcp/libvelta_pcp.so)" <<<"$(velta-host --help | tr -d ' \n')"

# The fake printer (a test tool, not installed), proposed to the pre-label screen by PORT.INI.
mkdir printer
"$fake_printer" --dir "$work/printer" >printer.log 2>&1 &
echo $! >printer.pid
for _ in $(seq 100); do [ -s printer/port ] && break; sleep 0.05; done
port="socket://127.0.0.1:$(tr -d '[:space:]' <printer/port)"
printf 'PORTA= %s\r\n' "$port" >PORT.INI
printf '[labels]\nconfirmation_pause_ms=0\n' >velta_pcp.ini
export VELTA_PCP_SETTINGS="$work/velta_pcp.ini" ClientName=ESTACAO01

# A headless print through the installed velta-host: the day's pre-labels of line 1, by product.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM velta-host --conninfo "$conninfo" --headless-print)"
echo "$out"
grep -q "Impressão finalizada" <<<"$out"
zgrep -q "confirmation_pause_ms" /usr/share/man/man1/velta-host.1.gz
rows="$(psql -X -At -h "$VELTA_TEST_PGDIR" -U velta -d "$db" -c "select count(*) from velta_pcp.pre_etiqueta")"
jobs="$(ls printer/job-*.prn | wc -l)"
echo "package: $jobs label programs received, $rows pre-label rows"
[ "$jobs" -gt 0 ] && grep -q "\^XA" printer/job-000001.prn

# And a box label from the installed velta-box-label.
velta-box-label --conninfo "$conninfo" --port "$port" >/dev/null
box="$(psql -X -At -h "$VELTA_TEST_PGDIR" -U velta -d "$db" -c \
  "select numero_caixa from velta_pcp.lote_entrada order by id_lote_entrada desc limit 1")"
[ -n "$box" ] && grep -q "$box" "$(ls printer/job-*.prn | tail -n 1)"

grep -q "removed the library's objects" <<<"$(velta-pcp-db uninstall --conninfo "$conninfo")"
dpkg -r velta-pcp
left=()
while read -r f; do
  [ -e "$f" ] && left+=("$f")
done <<<"$files"
for d in /usr/share/velta-pcp /usr/lib/*/velta-pcp /usr/share/doc/velta-pcp; do
  [ -e "$d" ] && left+=("$d")
done
if ((${#left[@]})); then
  echo "FAIL: dpkg -r left ${left[*]}"
  exit 1
fi
if dpkg-query -W -f='${Status}' velta-pcp 2>/dev/null | grep -q "installed"; then
  echo "FAIL: dpkg still lists velta-pcp as installed"
  exit 1
fi
echo "package: installed, used and removed; nothing left"
