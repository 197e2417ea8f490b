/*
 * Builds a control inside an open window and carries its cells to the screen. CtlSetup has to come
 * first: it fills in the inner area, the owner key and the blocks that the other functions read.
 * Cells then travel from the view block into the window's image, and WinFlush takes them on from
 * there. Blocks are reached through the owner key, so a control whose window has closed yields
 * segment 0 and shows nothing.
 */
#include "editor/control.h"

#include "core/screen.h"
#include "editor/document.h"
#include "windows/buffers.h"
#include "windows/frame.h"
#include "windows/window.h"

namespace {

const Byte ctlFrameAttr = 0x1F;

Word CtlInner(Word outer) {
    // The frame takes one cell on each side; an outer size of 0 or 1 gives 0 instead of wrapping
    // to a huge Word.
    return outer >= 2 ? static_cast<Word>(outer - 2) : 0;
}

// The frame's top-left cell in the window's image.
Word CtlImageRow(const ControlRecord& control) {
    return static_cast<Word>(control.y + titleRows + menuBarRows);
}

// The window image under the control, the document and the view; the
// other three buffers stay empty.
Word CtlAllocBuffers(ControlRecord& control) {
    // The 2 in each shape is the size of a screen cell, character and attribute.
    const BlockShape shapes[3] = {
        {control.width, control.height, 2}, {EdDocumentCells, 2, 1}, {control.innerWidth, control.innerHeight, 2}};
    for (BufferDescriptor& buffer : control.buffers) buffer = {0, 0, 0};
    return BufAllocAll(control.buffers, shapes, 3);
}

void CtlResetEditor(ControlRecord& control) {
    control.cursorLine = 1;
    // Lines and columns count from 1, but scrollColumn is the number of columns scrolled off, so
    // it starts at 0.
    control.cursorColumn = 1;
    control.scrollLine = 1;
    control.scrollColumn = 0;
    control.lineCount = 0;
    control.length = 0;
    control.overtype = 0;
}

}  // namespace

Word CtlSetup(WindowRecord& window, ControlRecord& control, ControlKind kind, Word recordSize) {
    // The key must lead back to this very record, not just to some open window.
    if (WinOfOwner(window.owner) != &window || window.controlCount >= WinMaxControls) return 0;
    control.innerRow = static_cast<Word>(window.y + control.y + titleRows + menuBarRows + 1);
    control.innerColumn = static_cast<Word>(window.x + control.x + 1);
    control.innerWidth = CtlInner(control.width);
    control.innerHeight = CtlInner(control.height);
    // The inner sizes are set before this call because the view's shape uses them. The image is
    // still untouched here, so a failure leaves the window as it was.
    if (!CtlAllocBuffers(control)) return 0;
    control.kind = kind;
    control.recordSize = recordSize;
    control.visibleWidth = control.width;
    control.visibleHeight = control.height;
    control.typedAttr = controlColours[0];
    control.loadedAttr = controlColours[1];
    control.listAttr = controlColours[2];
    control.listTextAttr = controlColours[3];
    control.owner = window.owner;

    const CellArea image = WinImageArea(window);
    const CellArea under = AreaOfBlock(control.buffers[CtlUnder].segment, control.width, control.height);
    const Word row = CtlImageRow(control);
    // The copy must come before the fill, which overwrites the same cells.
    AreaCopy(image, row, control.x, under, 0, 0, control.width, control.height);
    AreaFill(image, row, control.x, control.width, control.height, CellOf(' ', control.attribute));
    CtlResetEditor(control);
    FrameDraw(image, row, control.x, control.width, control.height, ctlFrameAttr, frameDouble);
    WinFlush(window, row, control.x, control.width, control.height);
    WinAddControl(window, control);
    return 1;
}

Word CtlBlock(const ControlRecord& control, Word buffer) {
    if (!WinOfOwner(control.owner)) return 0;
    return static_cast<Word>(control.buffers[buffer].segment);
}

CellArea CtlViewArea(const ControlRecord& control) {
    return AreaOfBlock(CtlBlock(control, CtlView), control.innerWidth, control.innerHeight);
}

void CtlShowView(const ControlRecord& control) {
    const WindowRecord* window = WinOfOwner(control.owner);
    if (!window) return;
    // innerRow and innerColumn are screen positions; less the window's own position they index its
    // image.
    const Word row = static_cast<Word>(control.innerRow - window->y);
    const Word column = static_cast<Word>(control.innerColumn - window->x);
    AreaCopy(CtlViewArea(control), 0, 0, WinImageArea(*window), row, column, control.innerWidth, control.innerHeight);
    WinFlush(*window, row, column, control.innerWidth, control.innerHeight);
}

void CtlPlaceCursor(const ControlRecord& control) {
    const Word row = static_cast<Word>(control.innerRow + control.cursorLine - control.scrollLine);
    // With innerColumn 5, cursorColumn 8 and scrollColumn 4 the cursor stands at 5 + 8 - 1 - 4 =
    // 8.
    const Word column = static_cast<Word>(control.innerColumn + control.cursorColumn - 1 - control.scrollColumn);
    ScrSetCursorPos(static_cast<Byte>(row), static_cast<Byte>(column));
}

Word CtlEndsLoop(KeyCode key) {
    const Byte scan = KeyScan(key);
    return KeyChar(key) == CR || scan == ScanTab || scan == ScanF1 || scan == ScanEsc ? 1 : 0;
}
