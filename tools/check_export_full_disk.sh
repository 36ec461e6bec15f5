#!/usr/bin/env bash
# Manual check, as root: a real 2 MB file system holds an earlier good export, then fills up
# completely, then the catalogue is exported again. The earlier export must stay byte for byte,
# with nothing left beside it.
# Usage: tools/check_export_full_disk.sh [build folder]   (needs the export_catalogue tool)
set -euo pipefail
tool=$(realpath ${1:-build}/tools/export_catalogue)
mnt=$(mktemp -d /tmp/vantorio-fulldisk.XXXXXX)

mount -t tmpfs -o size=2m tmpfs $mnt
work=$(mktemp -d)
trap 'umount $mnt; rmdir $mnt; rm -rf $work' EXIT
prog=$mnt/Vantorio
python3 - $work <<'PY'
import sys
rows = []
for r in range(5):
    f = [f"Moneta {r} campo {k}" for k in range(25)] + ["No"]
    rows.append("\t".join(f))
open(sys.argv[1] + "/cells.tsv", "w").write("\n".join(rows) + "\n")
PY
QT_QPA_PLATFORM=offscreen $tool $work/cells.tsv $prog >/dev/null
cp $prog/Archivio_Monete.xls $work/earlier.xls
echo "earlier export: $(stat -c %s $prog/Archivio_Monete.xls) bytes, sha256 $(sha256sum <$prog/Archivio_Monete.xls | cut -c1-16)"
dd if=/dev/zero of=$mnt/riempitivo bs=4k 2>/dev/null || true
df -k $mnt | tail -1
rc=0; QT_QPA_PLATFORM=offscreen $tool - $prog || rc=$?
echo "export on the full disk: exit code $rc"
ls -la $prog
echo "export now: $(stat -c %s $prog/Archivio_Monete.xls) bytes, sha256 $(sha256sum <$prog/Archivio_Monete.xls | cut -c1-16)"
[[ $rc != 0 ]] || { echo "FAILED: the export reported success on a full disk"; exit 1; }
cmp -s $work/earlier.xls $prog/Archivio_Monete.xls || { echo "FAILED: the earlier export changed"; exit 1; }
[[ $(ls -A $prog | wc -l) == 2 ]] || { echo "FAILED: files left beside the export"; exit 1; }
echo "earlier export unchanged, nothing left beside it"
