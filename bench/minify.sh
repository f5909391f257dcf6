#!/usr/bin/env bash
# The minifying benchmark (not part of the tests or CI): cssformat --preset=minified
# beside esbuild --minify, lightningcss --minify, csso, clean-css -O2 and cssnano on the
# main sheets of the real-world cache (scripts/fetch-corpus.sh) and on the generated 8 MB
# realistic sheet. For each tool and sheet: output bytes, gzip -9 bytes, wall time
# (one run, node start-up included for the Node peers), and the meaning oracle's verdict
# (build/bench_meaning: every selector's longhands the same, numbers by value). Prints
# a per-sheet table and the totals in Markdown.
#
#   bash bench/minify.sh            build/, peers in build/bench-peers (installed when missing)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CSSFORMAT_BUILD:-$root/build}"
peers="${BENCH_PEERS_DIR:-$root/build/bench-peers}"
work="$build/bench-minify"
mkdir -p "$work"
cmake --build "$build" -j4 --target cssformat_cli bench_meaning bench_sheets >/dev/null 2>&1 ||
    cmake --build "$build" -j4 >/dev/null
bash "$root/bench/install-peers.sh" --minifiers >/dev/null
mkdir -p "$build/bench-data"
[ -s "$build/bench-data/realistic-8m.css" ] || "$build/bench_sheets" "$build/bench-data" 8000000 8m >/dev/null

tools=(cssformat esbuild lightningcss csso clean-css cssnano)
run_tool() {   # tool input output
    case "$1" in
    cssformat) "$build/cssformat" --no-config --preset=minified "$2" -o "$3" ;;
    esbuild) "$peers/node_modules/.bin/esbuild" --minify --log-level=error --loader=css <"$2" >"$3" ;;
    lightningcss) "$peers/node_modules/.bin/lightningcss" --minify "$2" -o "$3" ;;
    csso) node "$root/bench/minify-peer.js" csso "$peers" "$2" "$3" ;;
    clean-css) "$peers/node_modules/.bin/cleancss" -O2 "$2" -o "$3" ;;
    cssnano) node "$root/bench/minify-peer.js" cssnano "$peers" "$2" "$3" ;;
    esac
}

sheets=()
while IFS=$'\t' read -r name main twin; do
    [ -s "$main" ] && sheets+=("$name=$main")
done < <(bash "$root/scripts/fetch-corpus.sh" 2>/dev/null)
sheets+=("realistic-8m=$build/bench-data/realistic-8m.css")

declare -A bytes gz secs fails changed result
for tool in "${tools[@]}"; do secs[$tool]=0; fails[$tool]=0; changed[$tool]=0; done
echo "Each cell: output bytes / gzip -9 bytes, and the oracle's verdict (✓ the same meaning, d it differs, u unread)."
echo
echo "| sheet | input | $(printf '%s | ' "${tools[@]}")"
echo "|---|---:|$(printf -- '---:|%.0s' "${tools[@]}")"
for entry in "${sheets[@]}"; do
    name="${entry%%=*}"
    input="${entry#*=}"
    row="| $name | $(stat -c %s "$input") |"
    for tool in "${tools[@]}"; do
        out="$work/$name.$tool.css"
        rm -f "$out"
        start=$(date +%s.%N)
        if run_tool "$tool" "$input" "$out" 2>/dev/null && [ -s "$out" ]; then
            end=$(date +%s.%N)
            b=$(stat -c %s "$out")
            g=$(gzip -9c "$out" | wc -c)
            verdict=$("$build/bench_meaning" "$input" "$out" | head -n 1 | cut -c1-7 || true)
            [ "$verdict" = "differs" ] && changed[$tool]=$((changed[$tool] + 1))
            result[$tool|$name]="$b $g"
            secs[$tool]=$(echo "${secs[$tool]} + $end - $start" | bc)
            row="$row $b / $g $( [ "$verdict" = same ] && echo ✓ || echo "${verdict:0:1}") |"
        else
            fails[$tool]=$((fails[$tool] + 1))
            row="$row failed |"
        fi
    done
    echo "$row"
done
# Totals over the corpus sheets every tool wrote (the 8 MB sheet apart).
echo
echo "Totals over the corpus sheets every tool wrote (the 8 MB sheet apart), and the time of all runs:"
echo
echo "| tool | bytes | gzip bytes | seconds (all sheets) | failed | meaning differs |"
echo "|---|---:|---:|---:|---:|---:|"
common=0
for tool in "${tools[@]}"; do
    total=0
    gzipped=0
    count=0
    for entry in "${sheets[@]}"; do
        name="${entry%%=*}"
        [ "$name" = realistic-8m ] && continue
        all=1
        for other in "${tools[@]}"; do [ -n "${result[$other|$name]:-}" ] || all=0; done
        [ "$all" = 1 ] || continue
        read -r b g <<<"${result[$tool|$name]}"
        total=$((total + b))
        gzipped=$((gzipped + g))
        count=$((count + 1))
    done
    common=$count
    echo "| $tool | $total | $gzipped | ${secs[$tool]} | ${fails[$tool]} | ${changed[$tool]} |"
done
echo
echo "($common sheets.)"
