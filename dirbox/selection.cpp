// The selection and the arrow keys: the highlight moves by rows, by whole
// columns or by a column's height on the screen, and the list scrolls by one
// whole column of listRows entries when it would leave the four columns.
#include "core/screen.h"
#include "dirbox/listing.h"

Word firstShown = 0;
Word selColumn = 0;
Word selRow = 0;
Dword selIndex = 1;

namespace {

const Word dirBoxColumnBytes = 2 * DirBoxColumnCells;

// The highlight from one cell to another.
void DirBoxMoveHighlight(Word from, Word to) {
    // highlightSave holds one position only, so the old cells get their attributes back before the
    // save overwrites it. The save precedes the painting, or it would keep highlightAttr as the
    // attribute to restore.
    DirBoxRestoreAttrs(from);
    DirBoxSaveAttrs(to);
    DirBoxPaintHighlight(to);
}

}  // namespace

void DirBoxResetSelection() {
    selRow = 0;
    selColumn = 0;
    firstShown = 0;
    selIndex = 1;
}

void DirBoxMoveUp() {
    // Taken before selRow and selColumn change, since DirBoxHighlightCell computes the cell from
    // them.
    const Word cell = DirBoxHighlightCell();
    if (selRow > 0) {
        --selRow;
        --selIndex;
        DirBoxMoveHighlight(cell, static_cast<Word>(cell - screenRowBytes));
    } else if (selIndex == 1) {
        return;
    } else if (selColumn > 0) {
        selRow = listRows - 1;
        --selColumn;
        --selIndex;
        // One column left and listRows - 1 = 14 rows down.
        DirBoxMoveHighlight(cell, static_cast<Word>(cell - dirBoxColumnBytes + DirBoxColumnSpan() - screenRowBytes));
    } else {
        // Here selIndex is firstShown + 1 and above 1, so firstShown is at least listRows. With
        // firstShown 15 and selIndex 16 the step gives 0 and 15, selRow 14. The repaint saves
        // fresh attributes, so nothing is restored first.
        firstShown = static_cast<Word>(firstShown - listRows);
        selRow = listRows - 1;
        --selIndex;
        DirBoxPaintList();
    }
}

void DirBoxMoveDown() {
    // An empty listing stops here too: selIndex 1 against listCount 0.
    if (selIndex >= listCount) return;
    const Word cell = DirBoxHighlightCell();
    if (selRow < listRows - 1) {
        ++selRow;
        ++selIndex;
        DirBoxMoveHighlight(cell, static_cast<Word>(cell + screenRowBytes));
    } else if (selColumn < listColumns - 1) {
        selRow = 0;
        ++selColumn;
        ++selIndex;
        DirBoxMoveHighlight(cell, static_cast<Word>(cell + dirBoxColumnBytes - DirBoxColumnSpan() + screenRowBytes));
    } else {
        // selColumn stays 3: from selIndex 60 with firstShown 0, the new place is 15 + 45 + 0 + 1
        // = 61.
        firstShown = static_cast<Word>(firstShown + listRows);
        selRow = 0;
        ++selIndex;
        DirBoxPaintList();
    }
}

void DirBoxMoveLeft() {
    const Word cell = DirBoxHighlightCell();
    if (selColumn > 0) {
        --selColumn;
        selIndex -= listRows;
        DirBoxMoveHighlight(cell, static_cast<Word>(cell - dirBoxColumnBytes));
    } else if (firstShown > 0) {
        firstShown = static_cast<Word>(firstShown - listRows);
        selIndex -= listRows;
        DirBoxPaintList();
    }
}

void DirBoxMoveRight() {
    // The entry listRows further on must exist: with 20 entries, selIndex 5 moves to 20 and 6
    // stays.
    if (selIndex + listRows > listCount) return;
    const Word cell = DirBoxHighlightCell();
    if (selColumn < listColumns - 1) {
        ++selColumn;
        selIndex += listRows;
        DirBoxMoveHighlight(cell, static_cast<Word>(cell + dirBoxColumnBytes));
    } else {
        firstShown = static_cast<Word>(firstShown + listRows);
        selIndex += listRows;
        DirBoxPaintList();
    }
}
