/*
 * Keeps a stack of open windows as pointers to the callers' records, so a record must stay in
 * place until its window closes. WinCreate allocates the blocks, saves the screen underneath and
 * draws into the image; WinShow brings that image to the screen, and from then on WinFill and
 * WinPrint reach both. WinCloseTop undoes the top entry from the blocks the record names. Windows
 * therefore close in the reverse order of opening.
 */
#include "windows/window.h"

#include "core/math.h"
#include "core/mem.h"
#include "core/str.h"
#include "pc/pc.h"
#include "windows/buffers.h"

// Raised by WinCreate only on success, so a caller can compare it before and after to learn
// whether the window opened.
Word windowCount = 0;
Word titleRows = 1;
Byte titleAttr = 0x1F;
Word menuBarRows = 0;

WindowRecord* windowTable[WinTableSize] = {};

namespace {

// Raised before use, so the first key is 1; closing a window does not give its key back.
Word winLastOwner = 0;  // the owner key given last

// The title bar's one-cell buttons, from the window's right edge.
const Byte winButtons[] = {'X', 'M', '='};
const Word winButtonStep = 3;
const Word winTitleMargin = 6;

// Blocks of the six buffers: save-under and image hold the window's cells,
// the control list one entry per control; the item buffer and the two
// spares are kept to a paragraph, since nothing here fills them.
Word WinAllocBuffers(const WindowRecord& window, BufferDescriptor buffers[WinBufferCount]) {
    // The order must follow WinSaveUnder to WinSpare2, because the blocks are later looked up by
    // those constants. The control list has room for 16 entries of 96 bytes, 1536 in all.
    const BlockShape shapes[WinBufferCount] = {
        {window.width, window.height, 2}, {window.width, window.height, 2}, {WinMaxControls, CtlListEntryBytes, 1},
        {0, 1, 1}, {0, 1, 1}, {0, 1, 1},
    };
    return BufAllocAll(buffers, shapes, WinBufferCount);
}

CellArea WinSavedArea(const WindowRecord& window) {
    return AreaOfBlock(window.buffers[WinSaveUnder].segment, window.width, window.height);
}

void WinSaveScreen(const WindowRecord& window) {
    AreaCopy(AreaOfScreen(), window.y, window.x, WinSavedArea(window), 0, 0, window.width, window.height);
}

void WinRestoreScreen(const WindowRecord& window) {
    AreaCopy(WinSavedArea(window), 0, 0, AreaOfScreen(), window.y, window.x, window.width, window.height);
}

void WinImageToScreen(const WindowRecord& window) {
    AreaCopy(WinImageArea(window), 0, 0, AreaOfScreen(), window.y, window.x, window.width, window.height);
}

void WinScreenToImage(const WindowRecord& window) {
    AreaCopy(AreaOfScreen(), window.y, window.x, WinImageArea(window), 0, 0, window.width, window.height);
}

// The title, at most width - 6 characters, centred over the buttons so that
// it stays readable in a narrow window.
void WinDrawTitleBar(const WindowRecord& window) {
    const CellArea image = WinImageArea(window);
    AreaFill(image, 0, 0, window.width, titleRows, CellOf(' ', titleAttr));
    for (Word i = 0; i < sizeof winButtons; ++i) {
        // In a window 20 wide, X lands in column 18, M in 15 and = in 12. The test below drops a
        // button whose column would fall below 0 and wrap as an unsigned Word: at width 4 only X
        // is drawn.
        const Word column = static_cast<Word>(window.width - 2 - winButtonStep * i);
        if (window.width >= 2 + winButtonStep * i) AreaPut(image, 0, column, CellOf(winButtons[i], titleAttr));
    }
    const CStr title = StrOf(window.title);
    // Width 20 leaves 14 characters; at width 6 or less the room is 0 and no title is printed.
    const Word room = window.width > winTitleMargin ? static_cast<Word>(window.width - winTitleMargin) : 0;
    Dword length = StrLen(title);
    if (length > room) length = room;
    const Word column = MathCentre(0, window.width, static_cast<Word>(length));
    AreaPrint(image, 0, column, title, static_cast<Word>(length), titleAttr);
}

// The list's far entries: the first bytes of each control's record.
Word WinListOffset(Word index) {
    // Indexes count from 1: control 1 starts at byte 0, control 2 at 96, control 16 at 1440.
    return static_cast<Word>((index - 1) * CtlListEntryBytes);
}

// Takes the segments from the list's copies, not from the control records, so it must run while
// the list's own block is still allocated.
void WinFreeControls(const WindowRecord& window) {
    const Word list = static_cast<Word>(window.buffers[WinControlList].segment);
    for (Word index = 1; index <= window.controlCount && index <= WinMaxControls; ++index) {
        for (Word i = 0; i < WinBufferCount; ++i) {
            // Descriptors start at byte 24 of an entry and take 12 bytes each, segment first:
            // control 2's buffer 1 is read at 96 + 24 + 12 = 132.
            const Word at = static_cast<Word>(WinListOffset(index) + offsetof(ControlRecord, buffers) +
                                              i * sizeof(BufferDescriptor));
            MemFree(pc::peek32(list, at));
        }
    }
}

}  // namespace

void WinCreate(WindowRecord& window, CStr title) {
    if (windowCount >= WinTableSize) return;
    // Allocation goes into a local array, so a failure leaves the caller's record unchanged.
    BufferDescriptor buffers[WinBufferCount];
    if (!WinAllocBuffers(window, buffers)) return;
    window.visibleWidth = window.width;
    window.visibleHeight = window.height;
    window.owner = ++winLastOwner;
    // The descriptors must be in the record before the fill and the screen save below, which find
    // their blocks through it.
    for (Word i = 0; i < WinBufferCount; ++i) window.buffers[i] = buffers[i];
    ++windowCount;
    window.id = windowCount;
    window.controlCount = 0;
    window.shown = 0;
    AreaFill(WinImageArea(window), 0, 0, window.width, window.height, CellOf(' ', static_cast<Byte>(window.colour)));
    StrCopy(title, StrOf(window.title));
    windowTable[window.id - 1] = &window;
    WinSaveScreen(window);
    WinDrawTitleBar(window);
}

void WinShow(WindowRecord& window) {
    // Puts back the saved cells first, so that showing a window again does not save its own cells
    // as the screen under it. On the first show this rewrites what WinCreate saved.
    WinRestoreScreen(window);
    WinSaveScreen(window);
    WinImageToScreen(window);
    WinScreenToImage(window);
    window.shown = 1;
}

void WinCloseTop() {
    if (windowCount == 0 || windowCount > WinTableSize) return;
    WindowRecord* window = windowTable[windowCount - 1];
    if (window) {
        // Controls go first, since their segments are read from the window's list block; the
        // screen is restored before BufFreeAll releases the saved cells.
        WinFreeControls(*window);
        WinScreenToImage(*window);
        WinRestoreScreen(*window);
        BufFreeAll(window->buffers, WinBufferCount);
        window->controlCount = 0;
        window->shown = 0;
    }
    windowTable[windowCount - 1] = nullptr;
    --windowCount;
}

// Keys start at 1, so the search compares keys rather than table places, from the bottom window
// up.
WindowRecord* WinOfOwner(Word owner) {
    for (Word i = 0; i < windowCount && i < WinTableSize; ++i)
        if (windowTable[i] && windowTable[i]->owner == owner) return windowTable[i];
    return nullptr;
}

Word WinAddControl(WindowRecord& window, ControlRecord& control) {
    const Word list = static_cast<Word>(window.buffers[WinControlList].segment);
    if (list == 0 || window.controlCount >= WinMaxControls) return 0;
    ++window.controlCount;
    control.index = window.controlCount;
    control.id = window.controlCount;
    // Copies the first 96 bytes as they are now, buffer descriptors included. Index, id and any
    // blocks WinCloseTop should free must therefore be set in the record before this copy.
    const Byte* bytes = reinterpret_cast<const Byte*>(&control);
    for (Word i = 0; i < CtlListEntryBytes; ++i)
        pc::poke8(list, static_cast<Word>(WinListOffset(control.index) + i), bytes[i]);
    return 1;
}

CellArea WinImageArea(const WindowRecord& window) {
    return AreaOfBlock(window.buffers[WinImage].segment, window.width, window.height);
}

void WinFlush(const WindowRecord& window, Word row, Word column, Word width, Word height) {
    // Before WinShow, drawing stays in the image and appears with the first show.
    if (!window.shown) return;
    AreaCopy(WinImageArea(window), row, column, AreaOfScreen(), static_cast<Word>(window.y + row),
             static_cast<Word>(window.x + column), width, height);
}

void WinFill(const WindowRecord& window, Word row, Word column, Word width, Word height, ScreenCell cell) {
    AreaFill(WinImageArea(window), row, column, width, height, cell);
    WinFlush(window, row, column, width, height);
}

void WinPrint(const WindowRecord& window, Word row, Word column, CStr text, Word limit, Byte attribute) {
    // Only the cells AreaPrint reports as written are copied to the screen, in one row.
    const Word written = AreaPrint(WinImageArea(window), row, column, text, limit, attribute);
    WinFlush(window, row, column, written, 1);
}
