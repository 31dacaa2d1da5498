# Shared by the scripts that run Windows programs of a cross build under
# Wine for tests; sourced, not run. A script calls
#   wine_need_display "$0" "$@"      first (re-runs it on a virtual display
#                                    of its own when none is set),
#   wine_session_begin WINE64 DEFAULT_PREFIX
#   wine_session_end                 when it is done.
# Wine programs then run as wine_run PROGRAM, helpers through wine_quiet.

wine_need_display() {
  if [[ -z "${DISPLAY:-}" ]]; then
    WINE_OWN_DISPLAY=1 exec "$(dirname "${BASH_SOURCE[0]}")/with-display.sh" "$@"
  fi
}

# Wine's background processes inherit the descriptors of the program that
# starts them: helpers run with their output in a file, never in a pipe that
# would then stay open.
wine_quiet() {
  "$@" </dev/null >>"$wine_log" 2>&1
}

# Runs a Windows program under the session's loader, without address space
# randomisation. Debian's loaders come without Wine's preloader, which would
# hold the addresses Windows fixes (the shared user data at 0x7ffe0000)
# before anything else is mapped; the loader itself is linked just below
# them, at 0x7d000000, and now and then its randomly placed heap reaches
# them. The program then ends at once with status 1, saying only (on a debug
# channel) "failed to map the shared user data". Without randomisation the
# heap starts where the loader ends, every time.
wine_run() {
  setarch "$(uname -m)" -R "$wine" "$@"
}

wine_session_begin() {
  wine=$1
  export WINEPREFIX=${WINEPREFIX:-$2}
  export WINEDEBUG=${WINEDEBUG:--all}
  # No installer prompts for .NET or the HTML engine in a fresh prefix.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  wineserver=$(dirname "$wine")/wineserver
  [[ -x "$wineserver" ]] || wineserver=wineserver
  wine_log=$(mktemp "${TMPDIR:-/tmp}/wine-session.XXXXXX")
  # A Wine session lives on the display it began on: on a display of its
  # own the script gets a session of its own too.
  if [[ -n "${WINE_OWN_DISPLAY:-}" ]]; then
    wine_quiet "$wineserver" -k
    wine_quiet "$wineserver" -w
  fi
  # Windows in a desktop of Wine's own: without a window manager on the
  # display, Wine would wait two seconds for one at every window's end. A
  # running session keeps the desktop it began with, so it is ended once
  # after the setting is made.
  if ! grep -qs 'Desktops' "$WINEPREFIX/user.reg"; then
    wine_quiet wine_run reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine_quiet wine_run reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
    wine_quiet "$wineserver" -k
    wine_quiet "$wineserver" -w
  fi
  # A session of its own stays up from one program to the next until the
  # script ends it (Debian's wineserver otherwise ends with the last
  # program), so that each program does not boot Wine's services and
  # desktop again.
  if [[ -n "${WINE_OWN_DISPLAY:-}" ]]; then
    wine_quiet "$wineserver" -p
  fi
}

wine_session_end() {
  # Ended for good before the display goes and before the next script may
  # begin a session in the same prefix: a program started while the old
  # server is still going down would lose its connection to it.
  if [[ -n "${WINE_OWN_DISPLAY:-}" ]]; then
    wine_quiet "$wineserver" -k
    wine_quiet "$wineserver" -w
  fi
  rm -f "$wine_log"
}
