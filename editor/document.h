// A control's document: its text as screen cells end to end in one far
// block of EdDocumentCells cells. A line ends with a CR cell and an LF cell,
// the text with a zero cell. Without a document block (none was had, or the
// window has closed) every read gives 0 and every write is dropped.
#pragma once

#include "core/screen.h"
#include "windows/records.h"

// Typed text, loaded text, and the two list colours.
extern const Byte controlColours[4];
extern const ScreenCell crCell;  // 0E0Dh
extern const ScreenCell lfCell;  // 0E0Ah

const Word EdDocumentCells = 4096;
const Word EdNoCell = 0xFFFF;

ScreenCell EdDocGet(const ControlRecord& control, Word index);
void EdDocPut(const ControlRecord& control, Word index, ScreenCell cell);

// The index of a line's first cell (lines from 1), or EdNoCell past the
// last line; the cells before its CR.
Word EdLineStart(const ControlRecord& control, Word line);
Word EdLineLength(const ControlRecord& control, Word line);

// Inserts a cell before an index, moving the rest of the text up by one;
// gives 0 and changes nothing when the document is full.
Word EdInsertCell(const ControlRecord& control, Word index, ScreenCell cell);
// Removes the cell at an index, moving the rest of the text down by one.
void EdDeleteCell(const ControlRecord& control, Word index);

// A control's text field: up to the field's size less three characters,
// ended by CR, LF and NUL.
void EdLineToText(const ControlRecord& control, Word line, Str text);
void EdCharsToText(CStr source, Word count, Str text);
