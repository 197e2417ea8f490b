// The name field and the drive selector: Tab or F1 leads from the list to
// the name field and on to the selector; leaving the selector goes back to
// the list.
#include "core/str.h"
#include "dirbox/box_actions.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "editor/drive_combo.h"
#include "editor/edit_field.h"
#include "fat/drive_table.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "windows/keys.h"

namespace {

const Byte backslash[] = "\\\r";

// A typed name with currentPath in front: room for both, whatever the
// field's capacity.
const Word dirBoxTypedBytes = DirBoxPathRoom + CtlWideTextBytes + 1;
Byte typedPath[dirBoxTypedBytes];

Word DirBoxIsSeparator(Byte b) { return b == '\\' || b == '/'; }

Dword DirBoxStripSeparators(Str path) {
    Dword n = StrLen(path);
    while (n > 0 && DirBoxIsSeparator(StrGet(path, n - 1))) --n;
    StrPut(path, n, CR);
    return n;
}

// A path beginning with its drive ("L:") loses trailing "." and ".."
// components: "." names the directory before it, ".." that directory's
// parent (the drive's root has none). Trailing separators go too. 1 when a
// component went: the path then names a directory.
Word DirBoxDropDotComponents(Str path) {
    Dword n = DirBoxStripSeparators(path);
    for (Word dropped = 0;; dropped = 1) {
        Dword start = n;
        while (start > 2 && !DirBoxIsSeparator(StrGet(path, start - 1))) --start;
        const Dword length = n - start;
        const Word isDot = length == 1 && StrGet(path, start) == '.';
        const Word isDotDot = length == 2 && StrGet(path, start) == '.' && StrGet(path, start + 1) == '.';
        if (!isDot && !isDotDot) return dropped;
        StrPut(path, start, CR);
        n = DirBoxStripSeparators(path);
        if (isDotDot) {
            while (n > 2 && !DirBoxIsSeparator(StrGet(path, n - 1))) --n;
            StrPut(path, n, CR);
            n = DirBoxStripSeparators(path);
        }
    }
}

// 1 when the path's last name holds a '.': a file name. A '.' further on
// the left belongs to a directory with an extension, which the box enters.
Word DirBoxLastNameHasDot(CStr path) {
    for (Dword i = StrLen(path); i > 0 && !DirBoxIsSeparator(StrGet(path, i - 1)); --i) {
        if (StrGet(path, i - 1) == '.') return 1;
    }
    return 0;
}

// A typed directory: made current when it exists; otherwise the directory
// shown, its drive and currentPath stay as they were. A path whose walk ends
// at a file component (A:\FOO.BAR, left by a typed "." in it) is none.
Word DirBoxTypedDirectory() {
    if (StrLen(StrOf(typedPath)) + 1 > DirBoxPathRoom) return 0;
    Byte shownPath[DirBoxPathRoom + 1] = {};  // defined past the CR, where the string routines read too
    StrCopy(StrOf(currentPath), StrOf(shownPath));
    const Dword shownCluster = curDirCluster;
    if (!PathResolve(StrOf(typedPath)) || pathEndsInFile) {
        VolSelectDrive(shownPath[0]);
        StrCopy(StrOf(shownPath), StrOf(currentPath));
        curDirCluster = shownCluster;
        DirBoxDriveStart();
        return 0;
    }
    StrCopy(StrOf(typedPath), StrOf(currentPath));
    StrAppend(StrOf(currentPath), StrOf(backslash));
    DirBoxEnterDirectory();
    return 1;
}

// The name field's text as a path: blanks and tabs removed, upper case,
// currentPath in front unless it names its drive. A path whose last name has
// a '.' names a file, which need not exist; any other, and one that ended in
// "." or "..", a directory. A path too long for chosenPath or currentPath is
// refused and the box stays where it was.
Word DirBoxTakeTypedName() {
    StrCopy(CtlTextField(nameField), StrOf(typedPath));
    StrRemoveChar(StrOf(typedPath), ' ');
    StrRemoveChar(StrOf(typedPath), '\t');
    StrUpper(StrOf(typedPath));
    if (StrGet(StrOf(typedPath), 1) != ':') StrInsert(StrOf(typedPath), StrOf(currentPath), 1);
    DirBoxNormalisePath(StrOf(typedPath));
    const Word namesFile = !DirBoxDropDotComponents(StrOf(typedPath)) && DirBoxLastNameHasDot(StrOf(typedPath));
    if (namesFile && StrLen(StrOf(typedPath)) < ChosenPathBytes) {
        StrCopy(StrOf(typedPath), StrOf(chosenPath));
        chosenFlag = 1;
        return DirBoxChoseTyped;
    }
    if (namesFile || !DirBoxTypedDirectory()) DirBoxPaintList();
    return DirBoxInList;
}

}  // namespace

Word DirBoxNameField() {
    const KeyCode key = CtlRunEditField(nameField);
    nameField.control.cursorColumn = 1;
    const Byte scan = KeyScan(key);
    if (scan == ScanTab || scan == ScanF1) return DirBoxInDriveSelector;
    if (scan == ScanEsc) return DirBoxCancelled;
    if (scan == ScanEnter) return DirBoxTakeTypedName();
    DirBoxPaintList();
    return DirBoxInList;
}

// Another drive's line lists that drive's root. A value that names no drive
// of the table (an empty line) changes nothing.
Word DirBoxDriveSelector() {
    if (KeyScan(CtlRunCombo(driveCombo)) == ScanEsc) return DirBoxCancelled;
    const Byte letter = static_cast<Byte>(StrUpperChar(driveCombo.text[0]));
    Word changed = 0;
    if (letter != volume.letter) {
        VolSelectDrive(letter);
        changed = volume.letter == letter && currentPath[0] == letter;
    }
    if (!changed) {
        DirBoxPaintList();
        return DirBoxInList;
    }
    curDirCluster = 0;
    DirBoxDriveStart();
    DirBoxEnterDirectory();
    return DirBoxInList;
}
