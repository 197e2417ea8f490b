/*
 * Runs a modal list drawn straight onto the screen, over cells that are saved first and put back
 * afterwards. The bar and the top line live in a local DropDown shared by painting and key
 * handling; the combo's value and cursor line change only once a line is confirmed. The list is
 * painted anew before each key is read, so no step has to erase the old bar.
 */
#include "editor/drop_down.h"

#include "core/mem.h"
#include "editor/document.h"
#include "editor/drive_combo.h"
#include "windows/cell_area.h"
#include "windows/frame.h"
#include "windows/keys.h"

namespace {

const Word ddWidth = 30;
const Word ddHeight = 10;
const Word ddRows = ddHeight - 2;  // lines shown at a time
const Word ddInner = ddWidth - 2;
const Byte ddFrameAttr = 0x1F;
const Byte ddBarAttr = 0x37;

// Where the list goes: its frame's top-left cell under the combo's frame.
struct DropDown {
    Word row;
    Word column;
    Word bar;    // line under the bar, 0 in an empty list
    Word first;  // line in the list's top row
};

void DdPaint(const ControlRecord& combo, const DropDown& list) {
    const CellArea screen = AreaOfScreen();
    AreaFill(screen, list.row, list.column, ddWidth, ddHeight, CellOf(' ', combo.listAttr));
    FrameDraw(screen, list.row, list.column, ddWidth, ddHeight, ddFrameAttr, frameDouble);
    for (Word i = 0; i < ddRows; ++i) {
        const Word line = static_cast<Word>(list.first + i);
        // Lines count from 1, so an empty combo (lineCount 0, first 1) leaves the loop at once and
        // shows just the frame.
        if (line > combo.lineCount) break;
        const Word row = static_cast<Word>(list.row + 1 + i);
        const Word column = static_cast<Word>(list.column + 1);
        const Byte attribute = line == list.bar ? ddBarAttr : combo.listTextAttr;
        // The whole row takes the bar's colour first, because the text loop colours only the cells
        // it writes.
        if (line == list.bar) AreaFill(screen, row, column, ddInner, 1, CellOf(' ', ddBarAttr));
        const Word start = EdLineStart(combo, line);
        const Word length = EdLineLength(combo, line);
        for (Word c = 0; c < length && c < ddInner; ++c)
            AreaPut(screen, row, static_cast<Word>(column + c),
                    CellOf(static_cast<Byte>(EdDocGet(combo, static_cast<Word>(start + c))), attribute));
    }
}

void DdMoveBar(const ControlRecord& combo, DropDown& list, Byte scan) {
    if (list.bar == 0) return;
    switch (scan) {
    case ScanUp:
        if (list.bar > 1) --list.bar;
        break;
    case ScanDown:
        if (list.bar < combo.lineCount) ++list.bar;
        break;
    case ScanPgUp: list.bar = list.bar > ddRows ? static_cast<Word>(list.bar - ddRows) : 1; break;
    case ScanPgDn:
        list.bar = static_cast<Word>(list.bar + ddRows < combo.lineCount ? list.bar + ddRows : combo.lineCount);
        break;
    default: break;
    }
    if (list.bar < list.first) list.first = list.bar;
    if (list.bar >= list.first + ddRows) list.first = static_cast<Word>(list.bar - ddRows + 1);
}

// Runs the list's keys; 1 when the main Enter chose the bar's line.
Word DdRun(ControlRecord& combo, DropDown& list) {
    for (;;) {
        DdPaint(combo, list);
        const KeyCode key = KeyReadExtended();
        const Byte scan = KeyScan(key);
        if (KeyChar(key) == CR) return scan == ScanEnter ? 1 : 0;
        if (scan == ScanTab || scan == ScanEsc || scan == ScanF1) return 0;
        if (KeyIsCommand(key)) DdMoveBar(combo, list, scan);
    }
}

}  // namespace

void CboDropDown(ControlRecord& combo) {
    Dword segment = 0, size = 0;
    MemAlloc(ddWidth, ddHeight, 2, segment, size);
    // Without a block the screen could not be put back, so the list stays closed and the combo
    // unchanged.
    if (segment == 0) return;
    // With innerRow 5 and innerHeight 1 the frame's bottom line is row 6 and the list starts at
    // row 7.
    const Word underFrame = static_cast<Word>(combo.innerRow + combo.innerHeight + 1);
    DropDown list = {underFrame, static_cast<Word>(combo.innerColumn - 1), 0, 1};
    if (combo.lineCount > 0) {
        list.bar = combo.cursorLine;
        if (list.bar < 1) list.bar = 1;
        if (list.bar > combo.lineCount) list.bar = combo.lineCount;
    }
    DdMoveBar(combo, list, 0);  // brings the bar into view
    const CellArea saved = AreaOfBlock(segment, ddWidth, ddHeight);
    // Must come before DdRun, whose first step paints over these cells.
    AreaCopy(AreaOfScreen(), list.row, list.column, saved, 0, 0, ddWidth, ddHeight);
    if (DdRun(combo, list) && list.bar != 0) {
        combo.cursorLine = list.bar;
        EdLineToText(combo, list.bar, StrOf(combo.text));
    }
    AreaCopy(saved, 0, 0, AreaOfScreen(), list.row, list.column, ddWidth, ddHeight);
    MemFree(segment);
    CboShow(combo);
}
