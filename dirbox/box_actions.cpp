// The list's actions: entering and leaving directories, choosing the
// highlighted file, and deleting it. Paths are built from the entry's own
// 8.3 name, never from the text the list shows for it.
#include "dirbox/box_actions.h"

#include "core/str.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "fat/dir_entry.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/file_delete.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "windows/message_box.h"

namespace {

const Byte askDeleteFile[] = "DELETE FILE ?\r";
const Byte askDeleteDirectory[] = "DELETE DIRECTORY ?\r";
const Byte backslash[] = "\\\r";

// An entry's name as a path component: 8 + '.' + 3 characters and the CR.
const Word dirBoxNameBytes = 13;

// Del's own path: the path walk of the deletion overwrites the shared work
// buffers, never this.
Byte dirBoxDeletePath[DirBoxPathRoom + dirBoxNameBytes];

// The characters between currentPath's last two '\' go: C:\A\B\ becomes
// C:\A\. A path without a second '\' has no name to cut and stays.
void DirBoxCutLastName() {
    const Dword n = StrLen(StrOf(currentPath));
    if (n < 2) return;
    for (Dword i = n - 1; i-- > 0;) {
        if (currentPath[i] == '\\') {
            StrPut(StrOf(currentPath), i + 1, CR);
            return;
        }
    }
}

void DirBoxToParent(Dword parentCluster) {
    curDirCluster = parentCluster;
    DirBoxCutLastName();
    DirBoxEnterDirectory();
}

// The highlighted entry's listing index.
Dword DirBoxSelected() { return selIndex - 1; }

// 1 when the selected entry is "." or "..".
Word DirBoxSelectedIsDot() { return DirBoxEntryByte(DirBoxSelected(), 0) == '.'; }

// currentPath followed by the selected entry's name into a buffer; 0 when
// it would not fit there.
Word DirBoxSelectedPath(Str path) {
    Byte name[dirBoxNameBytes] = {};  // defined past the CR, where the string routines read too
    DirBoxEntryName(DirBoxSelected(), StrOf(name));
    if (StrLen(StrOf(currentPath)) + StrLen(StrOf(name)) >= path.size) return 0;
    StrCopy(StrOf(currentPath), path);
    StrAppend(path, StrOf(name));
    return 1;
}

// 1 when the directory shown lies in a directory with an extension.
Word DirBoxShownPathHasDot() {
    Word position = 0, found = 0;
    StrFindChar(StrOf(currentPath), '.', position, found);
    return found;
}

// The highlight for the listing after a deletion, from the values before it.
void DirBoxPlaceAfterDelete() {
    if (firstShown == 0 && selRow == 0 && selColumn == 0) return;
    if (selIndex < listCount) return;
    --selIndex;
    if (selRow > 0) {
        --selRow;
    } else if (selColumn > 0) {
        selRow = listRows - 1;
        --selColumn;
    } else {
        firstShown = static_cast<Word>(firstShown - listRows);
        selRow = listRows - 1;
    }
}

}  // namespace

void DirBoxNormalisePath(Str path) {
    StrReplaceChar(path, '/', '\\');
    if (StrGet(path, 1) == ':' && StrGet(path, 2) != '\\') StrInsert(path, StrOf(backslash), 3);
}

void DirBoxGoToRoot() {
    currentPath[0] = volume.letter;
    currentPath[1] = ':';
    currentPath[2] = '\\';
    currentPath[3] = CR;
    curDirCluster = 0;
}

void DirBoxDriveStart() {
    if (volume.fatType == 12) Fat12LoadArea();
}

void DirBoxEnterDirectory() {
    DirBoxResetSelection();
    DirBoxLoad();
    DirBoxPaintList();
}

void DirBoxBackspace() {
    if (curDirCluster == 0) return;
    if (listCount < 2 || DirBoxEntryByte(1, 0) != '.' || DirBoxEntryByte(1, 1) != '.') return;
    DirBoxToParent(DirBoxEntryCluster(1));
}

Word DirBoxOpenItem() {
    const Dword index = DirBoxSelected();
    if (!DirBoxEntryIsDirectory(index)) return DirBoxChoseEntry;
    if (DirBoxSelectedIsDot()) {
        if (DirBoxEntryByte(index, 1) == '.') {
            DirBoxToParent(DirBoxEntryCluster(index));
        } else {
            DirBoxLoad();
            DirBoxPaintList();
        }
        return DirBoxInList;
    }
    // A directory whose path with its final '\' would not fit currentPath
    // is not entered: the name must leave one place for the '\'.
    Byte path[DirBoxPathRoom + 1] = {};  // defined past the CR, where the string routines read too
    if (!DirBoxSelectedPath(Str{path, DirBoxPathRoom})) {
        DirBoxRefresh();
        return DirBoxInList;
    }
    StrAppend(StrOf(path), StrOf(backslash));
    StrCopy(StrOf(path), StrOf(currentPath));
    curDirCluster = DirBoxEntryCluster(index);
    DirBoxEnterDirectory();
    return DirBoxInList;
}

void DirBoxTakeEntry() {
    DirBoxCopyEntry(DirBoxSelected(), entryRecord);
    DirBoxSelectedPath(StrOf(chosenPath));
    chosenFlag = 1;
}

void DirBoxDelete() {
    if (DirBoxSelectedIsDot()) return;
    const Word isDirectory = DirBoxEntryIsDirectory(DirBoxSelected());
    if (MsgAskYesNo(isDirectory ? StrOf(askDeleteDirectory) : StrOf(askDeleteFile)) != 0) return;
    const Dword shownCluster = curDirCluster;
    if (DirBoxShownPathHasDot() || (isDirectory && DirBoxEntryHasExtension(DirBoxSelected()))) {
        // A path walk would stop at a directory with an extension, taking it
        // for a file: the entry goes by its slot in the directory shown.
        DirEntry record;
        DirBoxCopyEntry(DirBoxSelected(), record);
        if (isDirectory) {
            DirDeleteTree(shownCluster, record);
        } else {
            DirDeleteEntry(shownCluster, record);
            FatFinishChange();
        }
    } else if (DirBoxSelectedPath(StrOf(dirBoxDeletePath))) {
        if (isDirectory) PathDeleteTree(StrOf(dirBoxDeletePath));
        else PathDeleteFile(StrOf(dirBoxDeletePath));
    }
    curDirCluster = shownCluster;
    DirBoxPlaceAfterDelete();
    DirBoxLoad();
    DirBoxPaintList();
}
