#!/usr/bin/env bash
# The release executable's loader flags, read by binutils' objdump: ASLR with high
# entropy, DEP, and terminal-server aware (no shims on a Remote Desktop host).
# And its imports: no ANSI call, which would carry a text through the system's
# code page, best-fitting or dropping what that cannot hold.
# Usage: hygiene.sh EXE
set -u
flags=$(x86_64-w64-mingw32-objdump -p "$1" | awk '$1 == "DllCharacteristics" { print $2 }')
[ -n "$flags" ] || { echo "FAIL: objdump shows no DllCharacteristics"; exit 1; }
failures=0
for want in 0020:HIGH_ENTROPY_VA 0040:DYNAMIC_BASE 0100:NX_COMPAT 8000:TERMINAL_SERVER_AWARE; do
  (( (16#$flags & 16#${want%%:*}) != 0 )) || { echo "FAIL: ${want#*:} is not set (DllCharacteristics $flags)"; failures=1; }
done
# The C runtime's own, which carry no text of the program: its start-up, its
# thread support and its debug output.
runtime='^(GetStartupInfoA|LoadLibraryA|CreateEventA|CreateSemaphoreA|OutputDebugStringA)$'
ansi=$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { dll = $3 } NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }' |
  grep -E '[a-z0-9_]A$' | grep -vE "$runtime" | xargs)
[ -z "$ansi" ] || { echo "FAIL: ANSI calls imported: $ansi"; failures=1; }
[ "$failures" = 0 ] && echo "hygiene: DllCharacteristics $flags, no ANSI call"
exit "$failures"
