#!/usr/bin/env bash
# Static analysis of the product code with clang-tidy, for the Windows target the
# build compiles for (.clang-tidy names the checks). Fails, with the findings,
# when there is any. Usage: check-tidy.sh BUILD-DIR (with compile_commands.json).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-tidy.sh BUILD-DIR}" && pwd)
cd "$root"
command -v clang-tidy >/dev/null || { echo "check-tidy: clang-tidy is missing; run scripts/bootstrap.sh" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: no $build/compile_commands.json" >&2; exit 2; }
# clang finds MinGW's headers itself but has no C++ library for it: it is given
# the cross compiler's (not GCC's own intrinsics, which clang cannot read).
mapfile -t system < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/search starts here:/,/End of search list/p' | sed -n 's/^ \(\/.*\/c++.*\)/--extra-arg=-isystem\1/p')
mapfile -t files < <(find app base framework host payload wizard -name '*.cpp' | sort)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
  --extra-arg=--target=x86_64-w64-mingw32 "${system[@]}" >"$out" 2>&1 || true
if grep -q 'warning:\|error:' "$out"; then
  grep -A3 'warning:\|error:' "$out" >&2
  echo "check-tidy: $(grep -c 'warning:\|error:' "$out") findings in the product code" >&2
  exit 1
fi
echo "check-tidy: ${#files[@]} files, no findings"
