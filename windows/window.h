// The window table and its stack: windows open on top of each other, and
// only the top-most one (id = windowCount) is shown to and closed. Each
// window keeps an image of its cells and the screen area under it in blocks
// of its own, so that closing it puts the screen back cell for cell.
#pragma once

#include "core/types.h"
#include "windows/cell_area.h"
#include "windows/records.h"

extern Word windowCount;  // open windows; the id of the top-most
extern Word titleRows;    // 1: rows of a title bar
extern Byte titleAttr;    // 1Fh
extern Word menuBarRows;  // 0: rows of a menu bar above the controls

const Word WinTableSize = 16;
extern WindowRecord* windowTable[WinTableSize];  // entry id - 1

// Opens a window over the screen from a record whose x, y, width, height and
// colour are preset; draws its title bar into its image but nothing on the
// screen. When a block cannot be had or the table is full, the window is not
// opened: windowCount stays as it was and nothing is written.
void WinCreate(WindowRecord& window, CStr title);

// Puts the window's image on the screen.
void WinShow(WindowRecord& window);

// Closes the top-most window with its controls' blocks and puts the screen
// under it back; nothing happens when no window is open.
void WinCloseTop();

// The window whose owner key a control carries, or nullptr.
WindowRecord* WinOfOwner(Word owner);

// Enters a control into the window's control list; gives 0 when the list is
// full or the window has none (it did not open). The control's index and id become the new control count.
Word WinAddControl(WindowRecord& window, ControlRecord& control);

// Drawing into a window: rows and columns count from its top-left cell. The
// cells go into the image, and onto the screen once the window is shown
// (WinFlush copies a rectangle of the image there).
CellArea WinImageArea(const WindowRecord& window);
void WinFlush(const WindowRecord& window, Word row, Word column, Word width, Word height);
void WinFill(const WindowRecord& window, Word row, Word column, Word width, Word height, ScreenCell cell);
void WinPrint(const WindowRecord& window, Word row, Word column, CStr text, Word limit, Byte attribute);
