// The directory box: opening, the key loop over the box's four places (the
// list, the name field, the drive selector, a confirmation box over the list)
// and closing.
#include "core/math.h"
#include "core/mem.h"
#include "core/screen.h"
#include "core/str.h"
#include "core/variant.h"
#include "dirbox/box_actions.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "editor/controls.h"
#include "fat/dir_entry.h"
#include "fat/drive_table.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "pc/pc.h"
#include "windows/window.h"

Byte chosenFlag = 0;
Byte chosenPath[ChosenPathBytes] = {CR};

WindowRecord dirBoxWindow = {.colour = 0x1F};
ControlRecord driveCombo = {.x = 2, .y = 0, .height = 3, .attribute = 0x1F, .capacity = 30};
EditFieldRecord nameField = {{.x = 2, .y = listRows + 3, .width = 67, .height = 3, .attribute = 0x1F, .capacity = 30}};
EditFieldRecord pathLine = {{.x = 2, .y = listRows + 6, .width = 67, .height = 3, .attribute = 0x1F, .capacity = 30}};
EditFieldRecord totalLine = {{.x = 2, .y = listRows + 9, .width = 67, .height = 3, .attribute = 0x1F, .capacity = 30}};
EditFieldRecord hintLine = {{.x = 2, .y = listRows + 12, .width = 67, .height = 3, .attribute = 0x1F, .capacity = 30}};

namespace {

const Byte dirBoxTitle[] = "DIRECTORY BOX\r";
const Byte dirBoxBackslash[] = "\\\r";

// Scan codes of the list's keys, as the standard keyboard read gives them.
const Byte ScanEsc = 0x01;
const Byte ScanBackspace = 0x0E;
const Byte ScanTab = 0x0F;
const Byte ScanF1 = 0x3B;
const Byte ScanF2 = 0x3C;
const Byte ScanUp = 0x48;
const Byte ScanLeft = 0x4B;
const Byte ScanRight = 0x4D;
const Byte ScanDown = 0x50;
const Byte ScanDel = 0x53;
const Byte CharEnter = 0x0D;

Word DirBoxReadKey() {
    pc::Regs r;
    r.setAh(0x00);
    pc::int16(r);
    return r.ax;
}

// Start path: a directory named, made current and shown; one that names no
// directory (or does not fit currentPath) opens the selected drive's root.
void DirBoxOpenPath(Str startPath) {
    const Dword n = StrLen(startPath);
    if (n == 0 || StrGet(startPath, n - 1) != '\\') StrAppend(startPath, StrOf(dirBoxBackslash));
    const Word found = PathResolve(startPath);
    if (found && StrLen(startPath) <= DirBoxPathRoom) {
        StrCopy(startPath, StrOf(currentPath));
        return;
    }
    DirBoxGoToRoot();
}

void DirBoxSizeRecords() {
    const Word capacity = buildVariant->dirBoxFieldCapacity;
    dirBoxWindow.height = listRows + 16;
    dirBoxWindow.width = static_cast<Word>(DirBoxColumnCells * listColumns + 3);
    dirBoxWindow.colour = 0x1F;
    nameField.control.width = static_cast<Word>(dirBoxWindow.width - 4);
    nameField.control.y = listRows + 3;
    pathLine.control.width = static_cast<Word>(dirBoxWindow.width - 4);
    pathLine.control.y = listRows + 6;
    totalLine.control.width = static_cast<Word>(dirBoxWindow.width - 4);
    totalLine.control.y = listRows + 9;
    hintLine.control.width = static_cast<Word>(dirBoxWindow.width - 4);
    hintLine.control.y = listRows + 12;
    nameField.control.capacity = capacity;
    pathLine.control.capacity = capacity;
    totalLine.control.capacity = capacity;
    hintLine.control.capacity = capacity;
    dirBoxWindow.x = MathCentre(0, screenColumns, dirBoxWindow.width);
    dirBoxWindow.y = MathCentre(0, screenRows, dirBoxWindow.height);
}

void DirBoxCreateWindow() {
    CtlCreateDriveCombo(dirBoxWindow, driveCombo);
    CtlCreateEditField(dirBoxWindow, nameField.control, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, pathLine.control, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, totalLine.control, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, hintLine.control, StrOf(currentPath));
    WinShow(dirBoxWindow);
}

// One key in the list; the place the box goes on in.
Word DirBoxListKey(Word key) {
    const Byte scan = static_cast<Byte>(key >> 8);
    if (scan == ScanEsc) return DirBoxCancelled;
    if (scan == ScanTab || scan == ScanF1) {
        DirBoxRestoreAttrs(DirBoxHighlightCell());
        return DirBoxInNameField;
    }
    if (scan == ScanBackspace) {
        DirBoxBackspace();
        return DirBoxInList;
    }
    if (listCount == 0) return DirBoxInList;
    if (scan == ScanUp) DirBoxMoveUp();
    else if (scan == ScanDown) DirBoxMoveDown();
    else if (scan == ScanLeft) DirBoxMoveLeft();
    else if (scan == ScanRight) DirBoxMoveRight();
    else if (static_cast<Byte>(key) == CharEnter) return DirBoxOpenItem();
    else if (scan == ScanDel) DirBoxDelete();
    else if (scan == ScanF2) {
        // File properties: nothing yet.
    }
    DirBoxRefresh();
    return DirBoxInList;
}

Word DirBoxKeyLoop() {
    Word place = DirBoxInList;
    for (;;) {
        if (place == DirBoxInList) place = DirBoxListKey(DirBoxReadKey());
        else if (place == DirBoxInNameField) place = DirBoxNameField();
        else if (place == DirBoxInDriveSelector) place = DirBoxDriveSelector();
        else return place;
    }
}

void DirBoxReleaseListing() {
    DirBoxResetSelection();
    listCount = 0;
    MemFree(listingSeg);
    listingSeg = 0;
}

}  // namespace

void DirBoxRun(Str startPath) {
    const Word savedMenuBarRows = menuBarRows;
    menuBarRows = 0;
    DirBoxOpenPath(startPath);
    Dword size = 0;
    MemAlloc(DirBoxListingA, DirBoxListingB, DirBoxListingC, listingSeg, size);
    const Word windowsBefore = windowCount;
    if (listingSeg != 0) {
        DirBoxSizeRecords();
        WinCreate(dirBoxWindow, StrOf(dirBoxTitle));
    }
    // Without its listing or its window the box closes at once, with nothing
    // chosen and no block kept.
    if (listingSeg == 0 || windowCount == windowsBefore) {
        DirBoxReleaseListing();
        menuBarRows = savedMenuBarRows;
        return;
    }
    DirBoxCreateWindow();
    DirBoxDriveStart();
    DirBoxLoad();
    DirBoxPaintList();
    const Word outcome = DirBoxKeyLoop();
    WinCloseTop();
    if (outcome == DirBoxChoseEntry) DirBoxTakeEntry();
    DirBoxReleaseListing();
    menuBarRows = savedMenuBarRows;
}
