// The error beep of the edit keys: 500 Hz for one BIOS clock tick.
#pragma once

void EdErrorBeep();
