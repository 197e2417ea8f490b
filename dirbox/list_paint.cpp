// Painting the list straight on the text screen: the items with their
// markers, the highlight over the selected one, and the four lines under
// the list, which the box's controls show.
#include "core/num.h"
#include "core/screen.h"
#include "core/str.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "editor/edit_field.h"
#include "fat/dir_entry.h"
#include "fat/drive_table.h"
#include "fat/path.h"
#include "pc/pc.h"
#include "windows/rect.h"

Byte highlightSave[DirBoxHighlightCells] = {};

namespace {

const Byte totalLabel[] = "TOTALFILES :  \r";
const Byte hintText[] = "PRESS F2 FOR FILE PROPERTIES \r";

// The list area's blanks, and the attribute of the cells an item leaves out.
const Byte dirBoxBlankAttr = 0x00;
const Byte dirBoxBlank = 0x20;

// An item's text begins behind its marker and the blank after it.
const Word dirBoxTextCell = 3;
const Word dirBoxTextCells = DirBoxColumnCells - dirBoxTextCell;

Word DirBoxCellAt(Word cell, Word k) { return static_cast<Word>(cell + 2 * k); }

void DirBoxPutCell(Word cell, Byte character, Byte attribute) {
    pc::poke16(ScrTextSeg, cell, static_cast<Word>(attribute << 8 | character));
}

Byte DirBoxAttrAt(Word cell) { return pc::peek8(ScrTextSeg, static_cast<Word>(cell + 1)); }

void DirBoxSetAttr(Word cell, Byte attribute) { pc::poke8(ScrTextSeg, static_cast<Word>(cell + 1), attribute); }

Word DirBoxIsEmptyCell(Word cell) {
    return pc::peek8(ScrTextSeg, cell) == dirBoxBlank && DirBoxAttrAt(cell) == dirBoxBlankAttr;
}

// The marker, one cell left as it is, then the 11 name bytes without their
// blanks, a file's '.' standing before its extension.
void DirBoxPaintItem(Dword index, Word cell) {
    const Word isDirectory = DirBoxEntryIsDirectory(index);
    if (isDirectory) DirBoxDirMarker(cell);
    else DirBoxFileMarker(cell);
    Word at = DirBoxCellAt(cell, dirBoxTextCell);
    for (Word i = 0; i < DirNameBytes; ++i) {
        if (i == 8 && !isDirectory) {
            DirBoxPutCell(at, '.', DirBoxNameAttr);
            at = DirBoxCellAt(at, 1);
        }
        const Byte b = DirBoxEntryByte(index, i);
        if (b == ' ') continue;
        DirBoxPutCell(at, b, DirBoxNameAttr);
        at = DirBoxCellAt(at, 1);
    }
}

void DirBoxLoadCount() {
    Dword shown = listCount;
    // A subdirectory's "." and ".." are not counted; a damaged one without
    // them shows 0.
    if (curDirCluster != 0) shown = shown >= 2 ? shown - 2 : 0;
    NumFormatGrouped(shown, 10, StrOf(resultBuffer));
    StrInsert(StrOf(resultBuffer), StrOf(totalLabel), 1);
    EdLoadText(totalLine, StrOf(resultBuffer));
}

}  // namespace

Word DirBoxListOrigin() { return ScrOffsetOf(static_cast<Word>(dirBoxWindow.y + 4), static_cast<Word>(dirBoxWindow.x + 2)); }

Word DirBoxHighlightCell() {
    return static_cast<Word>(DirBoxListOrigin() + selRow * screenRowBytes + 2 * DirBoxColumnCells * selColumn);
}

void DirBoxPaintList() {
    const Word origin = DirBoxListOrigin();
    RectFillOnScreen(static_cast<Word>(dirBoxWindow.y + 4), static_cast<Word>(dirBoxWindow.x + 2),
                     static_cast<Word>(dirBoxWindow.width - 4), listRows, dirBoxBlankAttr);
    const Dword shown = Dword{listRows} * listColumns;
    for (Dword k = 0; k < shown && firstShown + k < listCount; ++k) {
        const Word row = static_cast<Word>(k % listRows);
        const Word column = static_cast<Word>(k / listRows);
        DirBoxPaintItem(firstShown + k,
                        static_cast<Word>(origin + row * screenRowBytes + 2 * DirBoxColumnCells * column));
    }
    DirBoxSaveAttrs(DirBoxHighlightCell());
    DirBoxPaintHighlight(DirBoxHighlightCell());
    DirBoxRefresh();
}

void DirBoxDirMarker(Word cell) {
    DirBoxPutCell(cell, DirBoxMarkerChar, DirBoxDirMarkerAttr);
    DirBoxPutCell(DirBoxCellAt(cell, 1), DirBoxMarkerChar, DirBoxDirMarkerAttr);
}

void DirBoxFileMarker(Word cell) {
    DirBoxPutCell(cell, DirBoxMarkerChar, DirBoxFileMarkerAttr);
    DirBoxPutCell(DirBoxCellAt(cell, 1), DirBoxMarkerChar, DirBoxFileMarkerAttr);
}

void DirBoxSaveAttrs(Word cell) {
    for (Word k = 0; k < DirBoxHighlightCells; ++k) highlightSave[k] = DirBoxAttrAt(DirBoxCellAt(cell, k));
}

void DirBoxRestoreAttrs(Word cell) {
    for (Word k = 0; k < DirBoxHighlightCells; ++k) DirBoxSetAttr(DirBoxCellAt(cell, k), highlightSave[k]);
}

// Covers the item up to its last character: the second blank of attribute
// 00h met ends it unpainted. A place without an item gets two cells.
void DirBoxPaintHighlight(Word cell) {
    Word blanks = 0;
    for (Word k = 0; k < DirBoxHighlightCells; ++k) {
        DirBoxSetAttr(DirBoxCellAt(cell, k), highlightAttr);
        if (DirBoxIsEmptyCell(DirBoxCellAt(cell, static_cast<Word>(k + 1))) && ++blanks == 2) return;
    }
}

Dword DirBoxColumnSpan() { return Dword{screenRowBytes} * listRows; }

void DirBoxRefresh() {
    Byte itemText[dirBoxTextCells + 1] = {};  // defined past the CR, where the string routines read too
    const Word first = DirBoxCellAt(DirBoxHighlightCell(), dirBoxTextCell);
    Word n = 0;
    while (n < dirBoxTextCells && pc::peek8(ScrTextSeg, DirBoxCellAt(first, n)) != dirBoxBlank) {
        itemText[n] = pc::peek8(ScrTextSeg, DirBoxCellAt(first, n));
        ++n;
    }
    itemText[n] = CR;
    EdLoadText(nameField, StrOf(itemText));
    EdLoadText(pathLine, StrOf(currentPath));
    DirBoxLoadCount();
    EdLoadText(hintLine, StrOf(hintText));
}
