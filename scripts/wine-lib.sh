# Sourced by the scripts that run Wine. Bash only.

# Closes every descriptor above stderr that this shell inherited. Whatever Wine
# starts from here (its server, its service processes) outlives the program it
# runs, and would hold a pipe or lock of our caller's for as long as it lives.
close_inherited_fds() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    case $fd in 0|1|2|255) ;; *) eval "exec $fd>&-" 2>/dev/null || true ;; esac
  done
}

# Starts the server of $WINEPREFIX unless one runs there. It stays for the
# programs that follow one another quickly, then ends, with the service
# processes, $VASKEL_WINE_LINGER seconds (default 30) after the last one.
start_wineserver() {
  wineserver -p"${VASKEL_WINE_LINGER:-30}" </dev/null >/dev/null 2>&1 || true
}

# True when a failed `wine` run never reached the program: its output ($1) holds
# only Wine's own lines (or nothing), none of them a fault in code that ran.
wine_refused_start() {
  ! grep -qvE '^(wine: |wine client error|wineserver: |wine-preloader: |[0-9a-f]{4}:(err|fixme|warn):)' "$1" &&
    ! grep -q 'Unhandled' "$1"
}

# Runs `wine "$@"` with stdin on /dev/null and its output in the file $1 (not a
# pipe: Wine's service processes outlive the program and would hold it). Under
# load Wine now and then gives up on a start before the program ran; the caller
# would then fail with a message about something else. Such a start is said in
# one line and tried again, three tries in all; a program that ran is never
# started twice. Returns wine's exit status. With $wine_timeout set, each try is
# ended after that many seconds.
wine_run() {
  local out=$1 try rc=0 bound=(); shift
  [ -n "${wine_timeout:-}" ] && bound=(timeout --kill-after=10 "$wine_timeout")
  for try in 1 2 3; do
    rc=0
    "${bound[@]}" wine "$@" </dev/null >"$out" 2>&1 || rc=$?
    # 124 and 137: the bound ended a program that was running.
    case $rc in 0 | 124 | 137) return "$rc" ;; esac
    wine_refused_start "$out" || return "$rc"
    echo "wine_run: Wine did not start $1 (exit $rc, try $try of 3): $(head -n 1 "$out" | tr -d '\r')" >&2
    sleep "$try"
  done
  return "$rc"
}
