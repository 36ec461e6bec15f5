#!/usr/bin/env bash
# Prints the scale table as markdown: the time and the memory above the idle process of the
# search, the want list, opening the editor on a catalogue, one navigation step, one slide-show
# step and the export, at several catalogue sizes. Each figure is the median of RUNS runs (each
# a new process, after one warm-up run), with the page cache warm.
#
# Usage: tools/scale_table.sh [build folder] [sizes...]   (default: build 100000 1000000 3000000)
# Needs: make_catalogue and bench_scale built in the build folder. The catalogues (3.3 kB a
# record, a hundred 1600 x 1200 photos each) and the export files are made in a temporary
# folder on the disk of $TMPDIR (default /tmp) and deleted at the end.
# RUNS=5 for more runs (default 3); KEEP=1 keeps the catalogues between calls in $SCALE_DIR.
set -euo pipefail

build=${1:-build}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000 3000000)
runs=${RUNS:-3}
make=$build/tools/make_catalogue
probe=$build/bench/bench_scale
for tool in "$make" "$probe"; do
    [[ -x $tool ]] || { echo "missing $tool: build make_catalogue and bench_scale" >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

if [[ -n ${SCALE_DIR:-} ]]; then
    work=$SCALE_DIR
    mkdir -p "$work"
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/scale_table.XXXXXX")
fi
[[ ${KEEP:-0} == 1 ]] || trap 'rm -rf "$work"' EXIT

# The largest catalogue and its export (about as large again), with a gigabyte to spare.
largest=$(printf '%s\n' "${sizes[@]}" | sort -n | tail -1)
need_kb=$(( largest * 3224 * 2 / 1024 + 1024 * 1024 ))
free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if (( free_kb < need_kb )); then
    echo "not enough space in $work: $(( need_kb / 1024 )) MB needed, $(( free_kb / 1024 )) MB free" >&2
    exit 1
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ops=(search wantlist open step slideshow export)
declare -A label=([search]="Search (country \"ital\")" [wantlist]="Want list" \
    [open]="Opening the editor on the catalogue" [step]="One navigation step (Next, photo)" \
    [slideshow]="One slide-show step" [export]="Export (grid and file)")
declare -A cell

for n in "${sizes[@]}"; do
    name=Scala$n
    if [[ ! -f $work/$name.num ]] || (( $(stat -c %s "$work/$name.num") != n * 3224 )); then
        "$make" "$work" "$name" "$n" $(( n >= 100 ? n / 100 : 1 )) 1600x1200 >/dev/null \
            2>"$work/make.log" || { cat "$work/make.log" >&2; exit 1; }
    fi
    for op in "${ops[@]}"; do
        times=() ; mems=()
        "$probe" "$op" "$work/$name.num" >/dev/null 2>&1  # warm-up
        for (( r = 0; r < runs; r++ )); do
            out=$("$probe" "$op" "$work/$name.num" 2>/dev/null) || { echo "$op failed on $n" >&2; exit 1; }
            times+=("$(awk '{ print $3 }' <<<"$out")")
            mems+=("$(awk '{ print $5 }' <<<"$out")")
        done
        t=$(printf '%s\n' "${times[@]}" | median)
        lo=$(printf '%s\n' "${times[@]}" | sort -n | head -1)
        hi=$(printf '%s\n' "${times[@]}" | sort -n | tail -1)
        m=$(printf '%s\n' "${mems[@]}" | median)
        cell[$op,$n]=$(awk -v t="$t" -v lo="$lo" -v hi="$hi" -v m="$m" 'BEGIN {
            f = (t >= 100) ? "%.0f" : "%.1f"
            printf(f " ms (" f "–" f "), %.1f MB", t, lo, hi, m / 1024) }')
        rm -f "$work/Archivio_Monete.xls"
    done
    [[ ${KEEP:-0} == 1 ]] || rm -f "$work/$name.num" "$work/Foto_Monete/${name}_Foto_"*.jpg
done

header="| Operation |"
rule="|---|"
for n in "${sizes[@]}"; do
    header+=" $(sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$n") records |"
    rule+="---|"
done
echo "Median of $runs runs (min–max), own (anonymous) memory above the idle process, mapped file pages not counted; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "$header"
echo "$rule"
for op in "${ops[@]}"; do
    row="| ${label[$op]} |"
    for n in "${sizes[@]}"; do
        row+=" ${cell[$op,$n]} |"
    done
    echo "$row"
done
