#!/usr/bin/env bash
# Keeps the hand-written C++ in the house style (.clang-format, Debian's clang-format).
#   format.sh          checks every file; lists those that differ and fails
#   format.sh --fix    rewrites them in place
# Generated sources (the label stream) are left as their generator writes them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

generated='^scenes/klein/label_stream\.cpp$'
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
        grep -Ev "$generated" | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -print | sed 's|^\./||' | grep -Ev "$generated")
fi
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed" >&2; exit 1; }

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
[ $# -eq 0 ] || { echo "format.sh: unknown argument $1 (only --fix)" >&2; exit 2; }
differ=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
    echo "format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format" \
        "(scripts/format.sh --fix rewrites them):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "format.sh: all ${#files[@]} files follow .clang-format"
