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
#include "editor/drive_combo.h"
#include "editor/edit_field.h"
#include "fat/drive_table.h"
#include "fat/path.h"
#include "windows/keys.h"
#include "windows/window.h"

Byte chosenFlag = 0;
Byte chosenPath[ChosenPathBytes] = {CR};

// Zeroed here; every preset is set when the box opens.
WindowRecord dirBoxWindow = {};
ControlRecord driveCombo = {};
EditFieldRecord nameField = {};
EditFieldRecord pathLine = {};
EditFieldRecord totalLine = {};
EditFieldRecord hintLine = {};

namespace {

const Byte dirBoxTitle[] = "DIRECTORY BOX\r";
const Byte dirBoxBackslash[] = "\\\r";

const Byte ScanF2 = 0x3C;
const Byte CharEnter = 0x0D;

// Start path: a directory named, made current and shown; one that names no
// directory (a missing one, or a file, where the walk stops in the
// directory above), does not fit currentPath or lacks the '\' after its
// drive ("A:DOCS", which the walk takes for the drive alone) opens the
// selected drive's root. Its '/' become '\', as currentPath keeps them.
void DirBoxOpenPath(Str startPath) {
    StrReplaceChar(startPath, '/', '\\');
    const Dword n = StrLen(startPath);
    if (n == 0 || StrGet(startPath, n - 1) != '\\') StrAppend(startPath, StrOf(dirBoxBackslash));
    const Word found = PathResolve(startPath);
    if (found && !pathEndsInFile && StrGet(startPath, 2) == '\\' && StrLen(startPath) <= DirBoxPathRoom) {
        StrCopy(startPath, StrOf(currentPath));
        return;
    }
    DirBoxGoToRoot();
}

// A line under the list: inside the window's edges, 3 rows high.
void DirBoxSizeLine(ControlRecord& line, Word y, Word capacity) {
    line.x = 2;
    line.y = y;
    line.width = static_cast<Word>(dirBoxWindow.width - 4);
    line.height = 3;
    line.attribute = 0x1F;
    line.capacity = capacity;
}

void DirBoxSizeRecords() {
    const Word capacity = buildVariant->dirBoxFieldCapacity;
    dirBoxWindow.height = listRows + 16;
    dirBoxWindow.width = static_cast<Word>(DirBoxColumnCells * listColumns + 3);
    dirBoxWindow.colour = 0x1F;
    driveCombo.x = 2;
    driveCombo.y = 0;
    driveCombo.height = 3;
    driveCombo.attribute = 0x1F;
    driveCombo.capacity = 30;
    DirBoxSizeLine(nameField.control, listRows + 3, capacity);
    DirBoxSizeLine(pathLine.control, listRows + 6, capacity);
    DirBoxSizeLine(totalLine.control, listRows + 9, capacity);
    DirBoxSizeLine(hintLine.control, listRows + 12, capacity);
    dirBoxWindow.x = MathCentre(0, screenColumns, dirBoxWindow.width);
    dirBoxWindow.y = MathCentre(0, screenRows, dirBoxWindow.height);
}

void DirBoxCreateWindow() {
    CtlCreateDriveCombo(dirBoxWindow, driveCombo);
    CtlCreateEditField(dirBoxWindow, nameField, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, pathLine, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, totalLine, StrOf(currentPath));
    CtlCreateLineField(dirBoxWindow, hintLine, StrOf(currentPath));
    WinShow(dirBoxWindow);
}

// One key in the list; the place the box goes on in.
Word DirBoxListKey(KeyCode key) {
    const Byte scan = KeyScan(key);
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
    else if (KeyChar(key) == CharEnter) return DirBoxOpenItem();
    else if (scan == ScanDelete) DirBoxDelete();
    else if (scan == ScanF2) {
        // File properties: nothing yet.
    }
    DirBoxRefresh();
    return DirBoxInList;
}

Word DirBoxKeyLoop() {
    Word place = DirBoxInList;
    for (;;) {
        if (place == DirBoxInList) place = DirBoxListKey(KeyRead());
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
