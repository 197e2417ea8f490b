// The two modal message boxes, each a "WARNING" window in the middle of the
// screen that closes again before it returns.
#pragma once

#include "core/types.h"

// Shows a CR-terminated message with an "O K" button and waits for Esc or
// Enter.
void MsgShowWarning(CStr message);

// Asks a CR-terminated question with "Y E S" and "N O": 0 for "Y E S",
// 1 for "N O" (also for Esc).
Word MsgAskYesNo(CStr question);
