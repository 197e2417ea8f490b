/*
 * Turns one key into a change of the document or the caret, then redraws. The editing steps first
 * go through EdCaretLine, which finds the cursor line and clamps the caret, so they can compute
 * cell indexes from cursorColumn directly. The document's cells, control.length and cursorColumn
 * have to move together: each inserted or deleted cell is matched by a change of length.
 */
#include "editor/edit_keys.h"

#include "editor/document.h"
#include "editor/error_beep.h"
#include "editor/view.h"
#include "windows/cell_area.h"

namespace {

const Byte edBackspace = 0x08;
const Byte edFirstPrintable = 0x20;

// The cursor line's first cell and its length; the caret kept on the line.
Word EdCaretLine(ControlRecord& control, Word& start) {
    start = EdLineStart(control, control.cursorLine);
    const Word length = EdLineLength(control, control.cursorLine);
    if (control.cursorColumn < 1) control.cursorColumn = 1;
    // Column length + 1 is the place on the CR cell, where typing appends; an empty line allows
    // column 1 only.
    if (control.cursorColumn > length + 1) control.cursorColumn = static_cast<Word>(length + 1);
    return length;
}

void EdType(ControlRecord& control, Byte character) {
    Word start = 0;
    const Word length = EdCaretLine(control, start);
    if (start == EdNoCell) return;
    const Word at = static_cast<Word>(start + control.cursorColumn - 1);
    const ScreenCell cell = CellOf(character, control.typedAttr);
    // At the line's end overtype inserts as well, since replacing the cell there would destroy the
    // CR that ends the line.
    if (control.overtype && control.cursorColumn <= length) {
        EdDocPut(control, at, cell);
    } else {
        // The length counts the line's CR and LF cells: a capacity of n
        // leaves room for n - 2 characters.
        if (control.length + 1u > control.capacity || !EdInsertCell(control, at, cell)) {
            // Nothing has changed at this point: a full capacity skips the insertion, and a failed
            // insertion leaves the document as it was.
            EdErrorBeep();
            return;
        }
        ++control.length;
    }
    ++control.cursorColumn;
}

void EdBackspace(ControlRecord& control) {
    Word start = 0;
    EdCaretLine(control, start);
    if (start == EdNoCell || control.cursorColumn == 1) return;
    // The cell before the caret: with start 0 and column 4 it is index 2, the third character.
    // Column 1 has returned above, so lines are never joined.
    EdDeleteCell(control, static_cast<Word>(start + control.cursorColumn - 2));
    --control.length;
    --control.cursorColumn;
}

void EdDelete(ControlRecord& control) {
    Word start = 0;
    const Word length = EdCaretLine(control, start);
    // Behind the last character the caret stands on the CR, which must not be deleted.
    if (start == EdNoCell || control.cursorColumn > length) return;
    EdDeleteCell(control, static_cast<Word>(start + control.cursorColumn - 1));
    --control.length;
}

void EdMoveCaret(ControlRecord& control, Byte scan) {
    Word start = 0;
    const Word length = EdCaretLine(control, start);
    switch (scan) {
    case ScanLeft:
        if (control.cursorColumn > 1) --control.cursorColumn;
        break;
    case ScanRight:
        if (control.cursorColumn <= length) ++control.cursorColumn;
        break;
    case ScanHome: control.cursorColumn = 1; break;
    case ScanEnd: control.cursorColumn = static_cast<Word>(length + 1); break;
    default: break;
    }
}

void EdCommandKey(ControlRecord& control, Byte scan) {
    switch (scan) {
    case ScanInsert: control.overtype ^= 1; break;
    case ScanDelete: EdDelete(control); break;
    case ScanLeft:
    case ScanRight:
    case ScanHome:
    case ScanEnd: EdMoveCaret(control, scan); break;
    default: break;
    }
}

}  // namespace

void EdHandleKey(ControlRecord& control, KeyCode key) {
    if (KeyIsCommand(key))
        EdCommandKey(control, KeyScan(key));
    else if (KeyChar(key) == edBackspace)
        EdBackspace(control);
    else if (KeyChar(key) >= edFirstPrintable)
        EdType(control, KeyChar(key));
    // The scroll column has to be settled before the view is filled from it. This also runs for
    // keys that changed nothing.
    EdKeepCaretInView(control);
    EdShowView(control);
}
