// What the directory box does on its keys: entering and leaving
// directories, choosing the highlighted file, the name field, the drive
// selector and deletion. Each action that goes on in a place of the box
// gives the place.
#pragma once

#include "core/types.h"

// The box's places, and the two ways it ends.
const Word DirBoxInList = 0;
const Word DirBoxInNameField = 1;
const Word DirBoxInDriveSelector = 2;
const Word DirBoxCancelled = 3;   // Esc: nothing chosen
const Word DirBoxChoseEntry = 4;  // Enter on a file of the listing
const Word DirBoxChoseTyped = 5;  // a typed file name

// A typed path as currentPath keeps it: '/' becomes '\', and a drive
// without its '\' ("A:DOCS") gets one, so that every directory name stands
// between two '\' and the last one can be cut off again.
void DirBoxNormalisePath(Str path);
// The current volume's root becomes the directory shown.
void DirBoxGoToRoot();
// A drive made current: on FAT12 the whole FAT area is read into the FAT
// buffer, so that chains are followed from memory.
void DirBoxDriveStart();
// The common end of every change of directory: the first item selected, the
// directory loaded and painted.
void DirBoxEnterDirectory();

// Backspace: to the parent directory; nothing in the root.
void DirBoxBackspace();
// Enter on the highlighted item.
Word DirBoxOpenItem();
// After the window has closed on a file chosen from the listing: entryRecord,
// chosenPath and chosenFlag.
void DirBoxTakeEntry();
// Del on the highlighted item, after "Y E S" in the confirmation box.
void DirBoxDelete();
// The name field and the drive selector, each until a key leaves it.
Word DirBoxNameField();
Word DirBoxDriveSelector();
