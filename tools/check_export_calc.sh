#!/usr/bin/env bash
# Exports a catalogue of texts that spreadsheets like to take for numbers, dates or formulas,
# opens the export in LibreOffice Calc (headless, converted to CSV) and compares every cell with
# the stored text. Prints each mismatch and exits non-zero if there is any.
#
# Usage: tools/check_export_calc.sh [build folder]      (default: build)
# Needs: the export_catalogue tool built in the build folder, python3, and soffice
#   (apt-get install -y --no-install-recommends libreoffice-calc-nogui).
# Set KEEP_NUMBER_FORMAT=0 to strip the cells' text format first: the check must then fail,
# which shows that it sees what a spreadsheet does to such texts.
set -euo pipefail

build=${1:-build}
tool=$build/tools/export_catalogue
[[ -x $tool ]] || { echo "missing $tool: build the target export_catalogue" >&2; exit 2; }
command -v soffice >/dev/null || { echo "missing soffice (libreoffice-calc-nogui)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "missing python3" >&2; exit 2; }

work=$(mktemp -d /tmp/check_export_calc.XXXXXX)
trap 'rm -rf "$work"' EXIT
start=$(date +%s%N)

# Every text lands in every column once, in rows that mix them; the want-list flag alternates.
python3 - "$work/cells.tsv" <<'PY'
import sys
texts = [
    "1.000", "1,5", "1.234,56", "3,14159", "0012", "007", "1e5", "1E-3", "12/03/2024",
    "2024-03-12", "03-12", "1/2", "3 1/4", "50%", "+39 02 1234567", "=SUM(1;2)",
    '=HYPERLINK("x")', "-1", "+1", "@x", "TRUE", "FALSE", "VERO", "12:30", "€ 2,50",
    "Città del Vaticano", "perché più ù", "Tom & Jerry <b>", "1.000.000", "0,001",
    "(5)", "5-", "$1", "#N/A", "'quoted", "1D", "0x1F", "1 000", "IX", "Sì",
]
assert all(len(t.encode("cp1252")) <= 20 for t in texts)  # the shortest field holds 20 bytes
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for r in range(len(texts)):
        row = [texts[(r + k) % len(texts)] for k in range(25)]
        row.append("Sì" if r % 2 else "No")
        out.write("\t".join(row) + "\n")
PY

QT_QPA_PLATFORM=offscreen "$tool" "$work/cells.tsv" "$work/program" >/dev/null
export_file=$work/program/Archivio_Monete.xls
if [[ ${KEEP_NUMBER_FORMAT:-1} == 0 ]]; then
    sed -i 's/ sdnum="1040;0;@"//g' "$export_file"
fi

# Filter options: tab separator, double-quote text delimiter, UTF-8, from line 1, then the raw
# cell values rather than their formatted look, and formula results rather than formulas, so a
# text taken for a number or a formula shows up as a difference.
convert() {  # locale, output folder
    mkdir -p "$2" "$work/home"
    LC_ALL=$1 LANG=$1 HOME=$work/home soffice -env:UserInstallation="file://$work/profile" \
        --headless --norestore \
        --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,false,false,false' \
        --outdir "$2" "$export_file" >"$work/soffice.log" 2>&1 || true
    if [[ ! -s $2/Archivio_Monete.csv ]]; then
        echo "LibreOffice did not convert the export:" >&2
        cat "$work/soffice.log" >&2
        exit 2
    fi
}

compare() {  # csv file
    python3 - "$work/cells.tsv" "$1" <<'PY'
import csv, sys
expected = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
with open(sys.argv[2], encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f, delimiter="\t", quotechar='"'))
header, data = rows[0], rows[1:]
mismatches = 0
if len(header) < 26 or header[0] != "Descrizione moneta" or header[19] != "Rarità":
    print(f"header row: {header!r}")
    mismatches += 1
if len(data) != len(expected):
    print(f"{len(data)} data rows, expected {len(expected)}")
    mismatches += 1
for r, (want, got) in enumerate(zip(expected, data), start=2):
    got = got + [""] * (len(want) - len(got))
    for c, (w, g) in enumerate(zip(want, got), start=1):
        if w != g:
            print(f"row {r} column {c} ({header[c - 1] if c <= len(header) else '?'}): "
                  f"stored {w!r}, Calc shows {g!r}")
            mismatches += 1
cells = sum(len(row) for row in expected)
print(f"{cells} cells compared, {mismatches} mismatches")
sys.exit(1 if mismatches else 0)
PY
}

# Calc reads numbers by its locale: "1.000" is 1 for an English installation, 1000 for an
# Italian one. Check both.
status=0
for locale in en_US.UTF-8 it_IT.UTF-8; do
    echo "== Calc as $locale"
    convert "$locale" "$work/csv-$locale"
    compare "$work/csv-$locale/Archivio_Monete.csv" || status=1
done

elapsed=$((($(date +%s%N) - start) / 1000000))
echo "took $((elapsed / 1000)).$((elapsed % 1000 / 100)) s (export, two conversions, comparison)"
exit $status
