// The directory box's list: the current directory loaded into the listing
// block, up to 60 of its entries painted as four columns of fifteen items
// straight on the text screen, a highlight on the selected item moved by the
// arrow keys, and the four lines under the list.
//
// A screen cell is named by its byte offset in the text buffer (ScrTextSeg).
#pragma once

#include "core/types.h"
#include "fat/dir_entry.h"

// Geometry: words nothing writes; the box sizes its window from them.
const Word listRows = 15;
const Word listColumns = 4;
const Word DirBoxColumnCells = 17;  // item (r, c) begins 17 x c cells right of the origin

// The listing: the entries of the current directory that are listed, each
// its unchanged 32-byte slot, end to end in directory order, then a zero word.
// A block of MemAlloc(32768, 2, 1): 65,552 bytes, room for the 2048 entries a
// 64 KB directory holds and the zero word.
const Word DirBoxListingA = 32768;
const Word DirBoxListingB = 2;
const Word DirBoxListingC = 1;
const Dword DirBoxListingCapacity = 2048;
extern Dword listingSeg;
extern Dword listCount;

// Selection state. Invariant: selIndex = firstShown + listRows x selColumn +
// selRow + 1, and 1 <= selIndex <= listCount while the listing is not empty;
// 0, 0, 0 and 1 with an empty listing.
extern Word firstShown;  // listing index of the top-left item; a multiple of listRows
extern Word selColumn;
extern Word selRow;
extern Dword selIndex;   // from 1

// The highlight: the attribute of its cells, and the attributes of the 17
// cells from the highlight position as they were before it was painted.
const Byte highlightAttr = 0xC7;
const Word DirBoxHighlightCells = 17;
extern Byte highlightSave[DirBoxHighlightCells];

// Item attributes.
const Byte DirBoxDirMarkerAttr = 0x47;
const Byte DirBoxFileMarkerAttr = 0x37;
const Byte DirBoxNameAttr = 0x1F;
const Byte DirBoxMarkerChar = 0x5F;  // '_'

// Loading.
void DirBoxLoad();
Dword DirBoxCountValid(Word bufferSeg, Dword bytes);
void DirBoxCompact(Word bufferSeg, Dword bytes, Dword listing, Dword count);

// Painting.
void DirBoxPaintList();
void DirBoxDirMarker(Word cell);
void DirBoxFileMarker(Word cell);
void DirBoxSaveAttrs(Word cell);
void DirBoxRestoreAttrs(Word cell);
void DirBoxPaintHighlight(Word cell);
Dword DirBoxColumnSpan();
void DirBoxRefresh();

// Where the list begins on the screen, and where the highlight stands.
Word DirBoxListOrigin();
Word DirBoxHighlightCell();

// The selection's back to the first item of a listing (0, 0, 0, 1).
void DirBoxResetSelection();

// The arrow keys, for a listing that is not empty.
void DirBoxMoveUp();
void DirBoxMoveDown();
void DirBoxMoveLeft();
void DirBoxMoveRight();

// Listing entries. An entry is named by its index from 0; its bytes lie at
// listingSeg plus 32 x index, which passes 64 KB for the last ones, so a far
// place is given as a normalised segment and offset.
void DirBoxEntryPlace(Dword index, Word& seg, Word& off);
Byte DirBoxEntryByte(Dword index, Word field);
Word DirBoxEntryIsDirectory(Dword index);
Dword DirBoxEntryCluster(Dword index);
Word DirBoxEntryHasExtension(Dword index);
void DirBoxCopyEntry(Dword index, DirEntry& record);
// The entry's 8.3 name as a path component: the non-blank name bytes, then
// '.' and the non-blank extension bytes (a file always has the '.', a
// directory only with an extension), then CR.
void DirBoxEntryName(Dword index, Str name);
