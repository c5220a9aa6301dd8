#!/usr/bin/env bash
# The private CUPS daemon starts and stops on a Portuguese or a Spanish desktop (the CUPS tools
# answer in the desktop's language). A language whose CUPS texts are not installed cannot show the
# fault: it is skipped, and the check is skipped (77) when none could run.
#   cups_locale_check.sh SOURCE_DIR FAKE_PRINTER_PROGRAM WORK_DIR
set -uo pipefail
src="$1"; program="$2"; work="$3"
ran=0
for loc in pt_BR.UTF-8 es_ES.UTF-8; do
  lang="${loc%%.*}"
  if [ ! -f "/usr/share/cups/locale/$lang/cups_$lang.po" ]; then
    echo "no CUPS texts for $lang: skipped"
    continue
  fi
  dir="$work/$lang"
  if ! LANG="$loc" LC_ALL="$loc" LANGUAGE="" "$src/scripts/cups" start "$dir" "$program"; then
    echo "the private CUPS did not start under $loc" >&2
    "$src/scripts/cups" stop "$dir" >/dev/null 2>&1
    exit 1
  fi
  LANG="$loc" LC_ALL="$loc" LANGUAGE="" "$src/scripts/cups" stop "$dir" || exit 1
  ran=1
done
((ran)) || exit 77
