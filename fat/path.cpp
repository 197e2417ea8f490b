// Path resolution. The walk only reads the disk.
#include "fat/path.h"

#include "core/str.h"
#include "core/words.h"
#include "fat/dir_entry.h"
#include "fat/dir_search.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/volume.h"
#include "pc/pc.h"

// Resolves a path by cleaning it, selecting its drive and looking up one component after another
// from the root. PathBegin leaves a working copy in lineBuffer; PathResolve cuts each element from
// it into pathComponent and searches the directory in curDirCluster, which PathEnterDirectory
// moves down a level. The next walk overwrites these globals.
Dword curDirCluster = 0;
Dword lastEntryLba = 0;
Dword lastEntryOffset = 0;
Dword lastEntryDir = 0;
Byte pathComponent[PathComponentBytes] = {CR};
Word pathEndsInFile = 0;

namespace {

Str ComponentStr() { return StrOf(pathComponent); }

void RemoveTrailingSeparators(Str s) {
    Dword n = StrLen(s);
    while (n > 0 && (StrGet(s, n - 1) == '\\' || StrGet(s, n - 1) == '/')) n--;
    StrPut(s, n, CR);
}

}  // namespace

Word PathBegin(Str path) {
    curDirCluster = 0;
    fatTableChanged = 0;
    StrRemoveChar(path, ' ');
    StrRemoveChar(path, '\t');
    StrUpper(path);
    // 194 characters and the closing CR just fill pathComponent.
    if (StrLen(path) > PathLongest) return 0;
    const Byte letter = StrGet(path, 0);
    VolSelectDrive(letter);
    // The drive counts as selected only if currentPath now starts with its letter.
    if (currentPath[0] != letter) return 0;
    if (volume.fatType != 12 && volume.fatType != 16 && volume.fatType != 32) return 0;
    StrCopy(path, ComponentStr());
    StrCopy(ComponentStr(), StrOf(lineBuffer));
    if (volume.fatType == 12) return Fat12LoadArea();
    return 1;
}

Word PathIsFileComponent() {
    Word position = 0;
    Word found = 0;
    StrFindChar(ComponentStr(), '.', position, found);
    return found;
}

Word PathIsDriveElement(Word k) { return k == 1 && pathComponent[1] == ':'; }

// Reads the slot from the sector buffer, so it must run before another read replaces what the
// lookup left there.
Word PathEnterDirectory(Dword offset) {
    const Word seg = static_cast<Word>(sectorBufferSeg);
    const Word slot = static_cast<Word>(offset);
    const Dword first = DirSlotFirstCluster(seg, slot);
    if (!(pc::peek8(seg, static_cast<Word>(slot + DirOffAttribute)) & DirAttrDirectory) || first == 0) return 0;
    curDirCluster = first;
    return 1;
}

Word PathResolve(Str path) {
    // Saved before PathBegin, which sets curDirCluster to the root even when it then gives 0.
    const Dword callerDir = curDirCluster;
    pathEndsInFile = 0;
    if (!PathBegin(path)) {
        curDirCluster = callerDir;
        return 0;
    }
    RemoveTrailingSeparators(StrOf(lineBuffer));
    // For C:\SOURCE\MAIN.ASM, element 1 is the drive and is skipped, 2 is entered as a directory,
    // and 3 holds a dot, so its lookup ends the walk.
    for (Word k = 1;; ++k) {
        const Word more = StrPathElement(StrOf(lineBuffer), k, ComponentStr());
        const Word isFile = PathIsFileComponent();
        DirMakeShortName(ComponentStr());
        if (!isFile && pathComponent[0] == CR) return 1;
        if (!isFile && PathIsDriveElement(k)) {
            if (!more) return 1;
            continue;
        }
        if (isFile) DirCopyName(pathComponent, reinterpret_cast<Byte*>(&entryRecord));
        Word found = 0;
        lastEntryDir = curDirCluster;
        if (!DirFindEntry(curDirCluster, pathComponent, found, lastEntryLba, lastEntryOffset)) {
            curDirCluster = callerDir;
            return 0;
        }
        if (isFile) {
            pathEndsInFile = 1;
            // Unlike the other misses, this one does not put callerDir back.
            return found;
        }
        if (!found || !PathEnterDirectory(lastEntryOffset)) {
            curDirCluster = callerDir;
            return 0;
        }
        if (!more) return 1;
    }
}
