// A rectangle of cells laid out row by row in far memory: the screen, a
// window's image, a saved screen area. Every access is clipped to the area,
// so nothing is written outside it.
#pragma once

#include "core/screen.h"
#include "core/types.h"

struct CellArea {
    Word seg;
    Word columns;  // cells per row
    Word rows;
};

// The colour text screen in the current geometry.
CellArea AreaOfScreen();
// A block of cells, `columns` to a row; empty without a block (segment 0).
CellArea AreaOfBlock(Dword seg, Word columns, Word rows);

// A cell outside the area reads as 0; a write there is dropped.
ScreenCell AreaGet(CellArea area, Word row, Word column);
void AreaPut(CellArea area, Word row, Word column, ScreenCell cell);

void AreaFill(CellArea area, Word row, Word column, Word width, Word height, ScreenCell cell);

// Copies a width by height rectangle; cells outside either area are skipped.
void AreaCopy(CellArea from, Word fromRow, Word fromColumn, CellArea to, Word toRow, Word toColumn, Word width,
              Word height);

// Writes up to `limit` characters of a CR-terminated text from a cell on in
// one attribute; gives the number written.
Word AreaPrint(CellArea area, Word row, Word column, CStr text, Word limit, Byte attribute);

ScreenCell CellOf(Byte character, Byte attribute);
