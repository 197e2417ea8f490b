/*
 * Copies the visible part of a document into the control's view and then has it shown. Scrolling
 * is only a matter of where the copy starts, so a moved caret needs EdKeepCaretInView first and
 * EdShowView after it.
 */
#include "editor/view.h"

#include "editor/control.h"
#include "editor/document.h"

namespace {

void EdRefillView(const ControlRecord& control) {
    const CellArea view = CtlViewArea(control);
    for (Word row = 0; row < control.innerHeight; ++row) {
        const Word line = static_cast<Word>(control.scrollLine + row);
        const Word start = EdLineStart(control, line);
        const Word length = EdLineLength(control, line);
        for (Word column = 0; column < control.innerWidth; ++column) {
            // Added as a Dword, so a large scroll column can't wrap round to the line's beginning.
            const Dword at = Dword{control.scrollColumn} + column;
            const ScreenCell cell = at < length ? EdDocGet(control, static_cast<Word>(start + at)) : CellOf(' ', control.attribute);
            AreaPut(view, row, column, cell);
        }
    }
}

}  // namespace

void EdShowView(const ControlRecord& control) {
    EdRefillView(control);
    CtlShowView(control);
}

void EdKeepCaretInView(ControlRecord& control) {
    // Column 0 would wrap to 65535 below, and a width of 0 can show no caret.
    if (control.innerWidth == 0 || control.cursorColumn == 0) return;
    const Word at = static_cast<Word>(control.cursorColumn - 1);
    // Scrolls by the least amount: with width 10 and scroll 0, column 11 gives at = 10 and a
    // scroll of 1, the caret in the last cell.
    if (at < control.scrollColumn) control.scrollColumn = at;
    if (at >= Dword{control.scrollColumn} + control.innerWidth)
        control.scrollColumn = static_cast<Word>(at - control.innerWidth + 1);
}
