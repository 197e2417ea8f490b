// The drive selector's drop-down list: 30 by 10 cells under the combo, with
// a double-line frame, listing the combo's lines with a bar over one of
// them. It uses the combo's document and owns only the block that saves the
// screen under it.
#pragma once

#include "windows/records.h"

// Opens the list with the bar on the combo's cursor line and runs its keys:
// Up, Down, PgUp and PgDn move the bar; the main Enter makes the bar's line
// the combo's value (and its cursor line); the keypad Enter, Tab, Esc and
// F1 leave the value as it was. The screen under the list comes back.
void CboDropDown(ControlRecord& combo);
