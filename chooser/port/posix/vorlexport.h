// What the chooser needs from its platform, on Linux: our own 16-bit Windows
// layer, and the 16-bit packing of WM_COMMAND (the control id in wParam, the
// notification code in the high word of lParam).
#ifndef VORLEX_PORT_POSIX_VORLEXPORT_H_
#define VORLEX_PORT_POSIX_VORLEXPORT_H_

#include "win16.h"

#define GET_WM_COMMAND_ID(wp, lp) ((WORD)(wp))
#define GET_WM_COMMAND_CMD(wp, lp) HIWORD(lp)

#endif  // VORLEX_PORT_POSIX_VORLEXPORT_H_
