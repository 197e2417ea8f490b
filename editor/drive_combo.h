// The drive selector: a combo box whose document lists the drive table's
// drives, one line each ("C:\"), and whose value (its text field) is the
// chosen drive's line, picked from a drop-down list.
#pragma once

#include "windows/keys.h"
#include "windows/records.h"

// Makes the record (x, y, height, attribute and capacity preset; its width
// becomes the window's width - 4) the drive selector in the window, with the
// first three characters of currentPath as its value, and draws it.
void CtlCreateDriveCombo(WindowRecord& window, ControlRecord& combo);

// Reads keys until either Enter, Tab, Esc or F1, which it gives back; Down
// opens the drop-down list, Up moves the cursor a line up, and after Up or
// any other key the cursor line becomes the value.
KeyCode CtlRunCombo(ControlRecord& combo);

// Shows the value and the drop-down button in the combo's inner row.
void CboShow(const ControlRecord& combo);
