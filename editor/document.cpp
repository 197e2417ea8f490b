/*
 * Keeps a control's text as two-byte screen cells in its document block, and finds, edits and
 * copies out that text. The first zero cell ends the text, an LF separates lines, and a line's
 * length stops at its CR. Reads and writes go through EdDocGet and EdDocPut, which give 0 or do
 * nothing outside the block or once the window has closed. Line positions are not stored: each
 * lookup scans from the first cell.
 */
#include "editor/document.h"

#include "core/str.h"
#include "editor/control.h"
#include "pc/pc.h"

const Byte controlColours[4] = {0x1F, 0x1F, 0x0F, 0x0F};
const ScreenCell crCell = 0x0E0D;
const ScreenCell lfCell = 0x0E0A;

namespace {

Word EdDocSeg(const ControlRecord& control) {
    return CtlBlock(control, CtlDocument);
}

Byte EdCharOf(ScreenCell cell) {
    // The low byte is the character, the high byte the attribute.
    return static_cast<Byte>(cell);
}

// The index of the zero cell that ends the text (the last cell when the
// document holds none).
Word EdTextEnd(const ControlRecord& control) {
    for (Word i = 0; i < EdDocumentCells; ++i)
        if (EdDocGet(control, i) == 0) return i;
    return EdDocumentCells - 1;
}

// Characters a text field holds besides its CR, LF and NUL.
Word EdTextRoom(Str text) {
    // A text of size 10 has room for 7 characters.
    return text.size > 3 ? static_cast<Word>(text.size - 3) : 0;
}

void EdEndText(Str text, Word length) {
    StrPut(text, length, CR);
    StrPut(text, length + 1u, LF);
    StrPut(text, length + 2u, 0);
}

}  // namespace

ScreenCell EdDocGet(const ControlRecord& control, Word index) {
    if (EdDocSeg(control) == 0 || index >= EdDocumentCells) return 0;
    return pc::peek16(EdDocSeg(control), static_cast<Word>(2 * index));
}

void EdDocPut(const ControlRecord& control, Word index, ScreenCell cell) {
    if (EdDocSeg(control) == 0 || index >= EdDocumentCells) return;
    pc::poke16(EdDocSeg(control), static_cast<Word>(2 * index), cell);
}

Word EdLineStart(const ControlRecord& control, Word line) {
    if (line == 0) return EdNoCell;
    Word index = 0;
    for (Word passed = 1; passed < line; ++passed) {
        // The end is tested on the whole cell, the LF on its character alone, whatever its
        // attribute.
        while (index < EdDocumentCells && EdCharOf(EdDocGet(control, index)) != LF && EdDocGet(control, index) != 0)
            ++index;
        if (index >= EdDocumentCells || EdDocGet(control, index) == 0) return EdNoCell;
        ++index;
    }
    return index < EdDocumentCells && EdDocGet(control, index) != 0 ? index : EdNoCell;
}

Word EdLineLength(const ControlRecord& control, Word line) {
    const Word start = EdLineStart(control, line);
    if (start == EdNoCell) return 0;
    Word length = 0;
    while (start + length < EdDocumentCells) {
        const ScreenCell cell = EdDocGet(control, static_cast<Word>(start + length));
        if (cell == 0 || EdCharOf(cell) == CR) break;
        ++length;
    }
    return length;
}

Word EdInsertCell(const ControlRecord& control, Word index, ScreenCell cell) {
    const Word end = EdTextEnd(control);
    // The zero cell needs a free cell to move into, so a full document refuses. An index equal to
    // end is allowed and appends.
    if (EdDocSeg(control) == 0 || end + 1 >= EdDocumentCells || index > end) return 0;
    // Runs from the end down so that each cell is read before it is overwritten; the zero cell
    // moves first.
    for (Word i = static_cast<Word>(end + 1); i > index; --i) EdDocPut(control, i, EdDocGet(control, static_cast<Word>(i - 1)));
    EdDocPut(control, index, cell);
    return 1;
}

void EdDeleteCell(const ControlRecord& control, Word index) {
    const Word end = EdTextEnd(control);
    // The last step pulls the zero cell back by one; an index at or past the end changes nothing.
    for (Word i = index; i < end; ++i) EdDocPut(control, i, EdDocGet(control, static_cast<Word>(i + 1)));
}

void EdLineToText(const ControlRecord& control, Word line, Str text) {
    const Word start = EdLineStart(control, line);
    Word length = EdLineLength(control, line);
    if (length > EdTextRoom(text)) length = EdTextRoom(text);
    // For a line that does not exist length is 0, so EdNoCell is never used as a position.
    for (Word i = 0; i < length; ++i) StrPut(text, i, EdCharOf(EdDocGet(control, static_cast<Word>(start + i))));
    EdEndText(text, length);
}

void EdCharsToText(CStr source, Word count, Str text) {
    Word length = 0;
    while (length < count && length < EdTextRoom(text) && StrGet(source, length) != CR) {
        StrPut(text, length, StrGet(source, length));
        ++length;
    }
    EdEndText(text, length);
}
