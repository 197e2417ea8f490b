// What every control of a window shares: its place inside its frame, its
// blocks, its frame in the window's image, and how its cells reach the
// screen.
#pragma once

#include "windows/cell_area.h"
#include "windows/keys.h"
#include "windows/records.h"

// Makes a record whose x, y, width, height and attribute are preset a control
// of a kind in an open window: inner area, colours, owner key, blocks (the
// window image under it, the document, the view), the image under it saved
// and blanked with a double-line frame around it, the editor reset, and the
// record entered in the window's control list. Gives 0, and leaves the
// window as it was, when the window is not open, its list is full or a
// block cannot be had.
Word CtlSetup(WindowRecord& window, ControlRecord& control, ControlKind kind, Word recordSize);

// The segment of one of the control's blocks; 0 once its window has closed,
// since closing a window frees the blocks of its controls.
Word CtlBlock(const ControlRecord& control, Word buffer);

// The view block: the cells of the inner area.
CellArea CtlViewArea(const ControlRecord& control);
// Copies the view into the window's image at the inner area, and onto the
// screen once the window is shown.
void CtlShowView(const ControlRecord& control);

// The hardware cursor at the caret: the cursor line and column less the
// scroll position, inside the inner area.
void CtlPlaceCursor(const ControlRecord& control);

// 1 for the keys that end a control's key loop: Tab, F1, Esc and either
// Enter (character 0Dh).
Word CtlEndsLoop(KeyCode key);
