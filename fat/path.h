// Path resolution: a path such as C:\SOURCE\MAIN.ASM walked from the root of
// its drive, with what was found left in the globals below. '\' and '/' both
// separate components; a component that holds a '.' names a file and ends
// the walk.
#pragma once

#include "core/types.h"

const Word PathComponentBytes = 195;
const Dword PathLongest = PathComponentBytes - 1;

// The directory reached (0 the root), and where the last lookup ended.
extern Dword curDirCluster;
extern Dword lastEntryLba;
extern Dword lastEntryOffset;
// The directory the last lookup searched.
extern Dword lastEntryDir;
extern Byte pathComponent[PathComponentBytes];
// 1 when the last walk ended at a file component (its name in entryRecord).
extern Word pathEndsInFile;

// What every path operation does first: the path cleaned in place (blanks
// and tabs removed, upper case), its drive made current, the path copied
// into pathComponent and lineBuffer, the FAT12 area loaded. 0 (nothing
// selected or read) for a path too long, a drive the table lacks, a volume
// without a FAT, or a failed read.
Word PathBegin(Str path);

// 1 when the whole path was found: every directory component names a
// directory, and the file component, if any, an entry. On a miss the result
// is 0 and curDirCluster is what it was before the call; only a file that is
// missing from a directory that was reached leaves curDirCluster naming that
// directory, with its name in entryRecord.
Word PathResolve(Str path);

// 1 when the path element in pathComponent names a file (holds a '.').
Word PathIsFileComponent();
// 1 when pathComponent, after DirMakeShortName, is element 1's drive.
Word PathIsDriveElement(Word k);
// Enters the directory whose entry a lookup found at offset of the group in
// the sector buffer: 1 and curDirCluster its first cluster, or 0 when the
// entry is no directory or names no cluster chain (first cluster 0, which
// would read as the root).
Word PathEnterDirectory(Dword offset);
