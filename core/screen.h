// Text screen and cursor: cells written straight into the colour text buffer,
// offset arithmetic over the screen geometry, and the BIOS cursor and
// teletype calls.
#pragma once

#include "core/types.h"

typedef Word ScreenCell;  // attribute * 256 + character

const Word ScrTextSeg = 0xB800;

// Screen geometry, read on every call.
extern Word screenColumns;   // 80
extern Word screenRows;      // 50
extern Word screenRowBytes;  // 160

// Offset conversions.
Word ScrOffsetOf(Word row, Word column);
Dword ScrOffsetOf32(Word row, Dword column);
void ScrRowColOf(Dword offset, Dword& row, Dword& column);
void ScrOffsetToRow(Word offset, Word& row, Word& byteInRow);
Dword ScrNextRowAt(Dword offset, Dword reference);

// Writers. A target is the segment of a cell area laid out like the screen.
Word ScrPrint(CStr text, Word offset, Byte attribute);
Word ScrPrintLine(CStr text, Word offset, Byte attribute);
Word ScrPrintAt(CStr text, Word row, Word column, Byte attribute, Word targetSeg);
void ScrPutCell(Word row, Dword column, ScreenCell cell, Word targetSeg);
void ScrFillStride(Word row, Word column, ScreenCell cell, Word count, Word gap, Word targetSeg);
Word ScrPrintNumber(Dword value, Dword radix, Byte attribute, Word offset, Word targetSeg);
void ScrClear();
void ScrFill(ScreenCell cell);

// Cursor and teletype (BIOS video service, page 0).
void ScrHideCursor();
void ScrShowCursor();
void ScrSetCursorPos(Byte row, Byte column);
void ScrSetCursorShape(Byte startLine, Byte endLine);
void ScrTtyBackspace();
void ScrTtySpace();
