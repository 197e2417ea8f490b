/*
 * Fills a combo's document with drive lines read from the drive table, then lets keys choose one
 * of them as the combo's text. Creation loads the document before anything is drawn; the key loop
 * then moves cursorLine, copies that line into the text field and hands Down to the drop-down
 * list. CboShow paints from the text field, so the field has to be set before the call.
 */
#include "editor/drive_combo.h"

#include "core/screen.h"
#include "editor/control.h"
#include "editor/document.h"
#include "editor/drop_down.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "pc/pc.h"

namespace {

const Byte cboButton = 0x1F;  // the drop-down button's caption
const Word cboWindowMargin = 4;
const Word cboValueLength = 3;  // "C:\"
const Word cboLineCells = 5;    // letter, ':', '\', CR, LF
const Word cboLetterOffset = 1;

// One line per drive-table record up to the one whose letter is 0.
void CboLoadDrives(ControlRecord& combo) {
    Word cell = 0;
    Word lines = 0;
    for (Word slot = 0; driveTableSeg != 0 && slot < DriveTableSlots; ++slot) {
        const Byte letter = pc::peek8(static_cast<Word>(driveTableSeg),
                                      static_cast<Word>(slot * driveRecordSize + cboLetterOffset));
        // Leaves a cell free for the closing zero: with cell at 4090 the sum 4095 passes and the
        // zero lands in 4095, the last cell; at 4091 the loop stops.
        if (letter == 0 || cell + cboLineCells >= EdDocumentCells) break;
        EdDocPut(combo, cell++, CellOf(letter, combo.loadedAttr));
        EdDocPut(combo, cell++, CellOf(':', combo.loadedAttr));
        EdDocPut(combo, cell++, CellOf('\\', combo.loadedAttr));
        EdDocPut(combo, cell++, crCell);
        EdDocPut(combo, cell++, lfCell);
        ++lines;
    }
    EdDocPut(combo, cell, 0);
    combo.lineCount = lines;
    combo.length = cell;
}

}  // namespace

void CtlCreateDriveCombo(WindowRecord& window, ControlRecord& combo) {
    combo.width = window.width >= cboWindowMargin ? static_cast<Word>(window.width - cboWindowMargin) : 0;
    if (!CtlSetup(window, combo, CtlComboBox, CtlRecordBytes)) return;
    CboLoadDrives(combo);
    combo.cursorLine = 2;
    combo.scrollLine = 2;
    EdCharsToText(StrOf(currentPath), cboValueLength, StrOf(combo.text));
    CboShow(combo);
}

KeyCode CtlRunCombo(ControlRecord& combo) {
    ScrShowCursor();
    for (;;) {
        ScrSetCursorPos(static_cast<Byte>(combo.innerRow), static_cast<Byte>(combo.innerColumn + combo.cursorColumn - 1));
        const KeyCode key = KeyReadExtended();
        if (CtlEndsLoop(key)) {
            ScrHideCursor();
            return key;
        }
        // CboDropDown stores a chosen line and redraws by itself, and a cancelled list must leave
        // the text alone, so the refresh below is skipped.
        if (KeyIsCommand(key) && KeyScan(key) == ScanDown) {
            CboDropDown(combo);
            continue;
        }
        if (KeyIsCommand(key) && KeyScan(key) == ScanUp && combo.cursorLine > 1) --combo.cursorLine;
        EdLineToText(combo, combo.cursorLine, StrOf(combo.text));
        CboShow(combo);
    }
}

void CboShow(const ControlRecord& combo) {
    const CellArea view = CtlViewArea(combo);
    // The last inner column belongs to the button; without the test a width of 0 would wrap to
    // 65535.
    const Word room = combo.innerWidth > 0 ? static_cast<Word>(combo.innerWidth - 1) : 0;
    AreaFill(view, 0, 0, combo.innerWidth, combo.innerHeight, CellOf(' ', combo.attribute));
    AreaPrint(view, 0, 0, StrOf(combo.text), room, combo.loadedAttr);
    AreaPut(view, 0, room, CellOf(cboButton, combo.attribute));
    CtlShowView(combo);
}
