// Deleting files and directory trees. A deleted entry keeps its slot,
// marked E5h; the clusters of what was deleted become free; their sectors
// are not overwritten. Results: 1 deleted, 0 nothing deleted (not found,
// refused or failed).
#pragma once

#include "core/types.h"
#include "fat/dir_entry.h"

// The directories being scanned above the current one while a tree goes:
// the cluster of the group the scan stood in and the subdirectory's slot.
struct TreeStackEntry {
    Dword cluster;
    Dword offset;
};
const Word TreeStackDepth = 254;
extern TreeStackEntry treeStack[TreeStackDepth];
extern Word treeStackPtr;
extern Dword clusterBytes;

// Deletes the file a path names; a directory or a label is refused.
Word PathDeleteFile(Str path);
Word DirDeleteEntry(Dword dir, const DirEntry& record);
// Deletes a directory with everything below it. Refused before anything
// changes when the path names no directory, or when the tree is damaged
// (a chain or entry that leaves the volume or loops) or deeper than the
// tree stack holds.
Word PathDeleteTree(Str path);
// The entry-level twin: the directory of that name in a directory, with
// everything below it (on FAT12 the FAT area in memory must be the volume's,
// as after a path walk). It serves a directory whose name has an extension,
// which a path cannot name as a directory.
Word DirDeleteTree(Dword dir, const DirEntry& record);
