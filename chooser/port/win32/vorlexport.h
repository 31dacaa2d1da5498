// What the chooser needs from its platform, on 32-bit and 64-bit Windows:
// the real Windows API, which still has every KERNEL and USER call of 16-bit
// Windows that the chooser makes, and the 32-bit packing of WM_COMMAND (the
// control id in the low word of wParam, the notification code in its high
// word).
#ifndef VORLEX_PORT_WIN32_VORLEXPORT_H_
#define VORLEX_PORT_WIN32_VORLEXPORT_H_

// The chooser's text is single-byte text in the Windows character set, so
// it calls the ANSI forms of SendMessage, DialogBox and lstrcpy.
#ifdef UNICODE
#error "the chooser is built for the ANSI Windows API"
#endif

#ifndef STRICT
#define STRICT
#endif
#include <windows.h>

// lParam carries only the control's window here; it is named so that the
// same dialog procedure reads both packings.
#define GET_WM_COMMAND_ID(wp, lp) ((void)(lp), LOWORD(wp))
#define GET_WM_COMMAND_CMD(wp, lp) ((void)(lp), HIWORD(wp))

// WEP's argument as 16-bit Windows passed it; the 32-bit headers dropped
// these with WEP itself.
#ifndef WEP_SYSTEM_EXIT
#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0
#endif

#endif  // VORLEX_PORT_WIN32_VORLEXPORT_H_
