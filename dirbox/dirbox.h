// The directory box: the system's file chooser. A modal "DIRECTORY BOX"
// window lists one directory of any drive (listing.h); the user moves through
// it, enters and leaves directories, picks a drive in the drive selector,
// types a name in the name field, and deletes files and directory trees after
// a confirmation. It ends with a chosen file (chosenFlag 1, its full path in
// chosenPath) or, after Esc, without one.
#pragma once

#include "core/types.h"
#include "windows/records.h"

// Set to 1 when the box ends with a chosen file; never cleared by the box.
extern Byte chosenFlag;
// The full path of the chosen file: room for 183 characters and the CR.
const Word ChosenPathBytes = 184;
extern Byte chosenPath[ChosenPathBytes];

// While the box is open currentPath holds at most this many characters: a
// directory that would make it longer is not entered.
const Word DirBoxPathRoom = 163;

// The window and its controls: static records that keep their presets
// between openings; the box sizes them at each opening.
extern WindowRecord dirBoxWindow;
extern ControlRecord driveCombo;
extern EditFieldRecord nameField;
extern EditFieldRecord pathLine;
extern EditFieldRecord totalLine;
extern EditFieldRecord hintLine;

// Opens the box at a start path: a CR-string beginning with a drive letter
// and a colon, with room for one more character (a '\' is appended when it
// does not end with one); it is cleaned and upper-cased in place. A start path
// that names no directory opens the box at the root of the drive selected.
void DirBoxRun(Str startPath);
