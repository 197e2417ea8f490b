// Display modes beyond the system's 80 x 50 text: a 132-column VESA text
// mode, mode 13h unchained to 320 x 400, and a mode from a register table;
// the VESA window position and the DAC's colour width.
#pragma once

#include <cstddef>

#include "core/types.h"

// The VBE text modes of 132 columns by 60, 50, 43 and 25 rows, tried in order.
extern const Word vesaTextModes[4];

// ModeRegisterTable, supplied by the caller, little-endian words: this head,
// then N CRTC words (index low, value high), then the width and the height
// of the mode in pixels.
struct ModeRegisterTable {
    Word biosCall;    // function high, its argument low (00xxh sets BIOS mode xx)
    Word miscOutput;  // the low byte is written
    Word crtcCount;   // N
};
static_assert(sizeof(ModeRegisterTable) == 6);
static_assert(offsetof(ModeRegisterTable, biosCall) == 0);
static_assert(offsetof(ModeRegisterTable, miscOutput) == 2);
static_assert(offsetof(ModeRegisterTable, crtcCount) == 4);

const Word ModeTableBiosCall = offsetof(ModeRegisterTable, biosCall);
const Word ModeTableMiscOutput = offsetof(ModeRegisterTable, miscOutput);
const Word ModeTableCrtcCount = offsetof(ModeRegisterTable, crtcCount);
const Word ModeTableCrtcWords = sizeof(ModeRegisterTable);
// Offsets of CRTC word i, and of the width and height after the N words.
inline Dword ModeTableCrtcWordAt(Word i) { return ModeTableCrtcWords + 2 * Dword{i}; }
inline Dword ModeTableWidthAt(Word crtcCount) { return ModeTableCrtcWordAt(crtcCount); }
inline Dword ModeTableHeightAt(Word crtcCount) { return ModeTableCrtcWordAt(crtcCount) + 2; }

// 1 with the text buffer's address when a VBE text mode was set, else 0.
Word VidSetVesaTextMode(Word& segment, Word& offset);
void VidSetWindowA(Word position);
void VidSetDacWidth(Byte bits);
// 1 with the width the BIOS reports; 0 when the call failed.
Word VidGetDacWidth(Byte& bits);
void VidSetMode320x400();
// The table's bytes; a table shorter than its N says gives only the words it holds.
void VidSetModeFromTable(CStr table);
