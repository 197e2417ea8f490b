/*
 * Maps row and column pairs to far-memory offsets and drops whatever falls outside the area.
 * Single-cell calls and printing test each cell with AreaHas, while fills and copies carry the
 * bounds in their loop conditions. AreaOffset itself checks nothing, so its callers clip first. An
 * area of zero rows and columns therefore reads as 0 and takes no writes.
 */
#include "windows/cell_area.h"

#include "pc/pc.h"

namespace {

// Dword parameters let AreaPrint pass column + count unwrapped: 65535 + 1 stays 65536 and is
// refused, not taken for column 0.
Word AreaHas(CellArea area, Dword row, Dword column) {
    return row < area.rows && column < area.columns ? 1 : 0;
}

// Two bytes per cell: with 80 columns, row 2, column 5 lies at (160 + 5) * 2 = 330.
Word AreaOffset(CellArea area, Dword row, Dword column) {
    // Inside the area; a block beyond 64 KB wraps within its own segment.
    return static_cast<Word>((row * area.columns + column) * 2);
}

}  // namespace

CellArea AreaOfScreen() {
    return {ScrTextSeg, static_cast<Word>(screenRowBytes / 2), screenRows};
}

CellArea AreaOfBlock(Dword seg, Word columns, Word rows) {
    // Segment 0 is no block (a MemAlloc that failed): an empty area.
    if (seg == 0) return {0, 0, 0};
    return {static_cast<Word>(seg), columns, rows};
}

ScreenCell AreaGet(CellArea area, Word row, Word column) {
    if (!AreaHas(area, row, column)) return 0;
    return pc::peek16(area.seg, AreaOffset(area, row, column));
}

void AreaPut(CellArea area, Word row, Word column, ScreenCell cell) {
    if (AreaHas(area, row, column)) pc::poke16(area.seg, AreaOffset(area, row, column), cell);
}

void AreaFill(CellArea area, Word row, Word column, Word width, Word height, ScreenCell cell) {
    for (Dword r = row; r < Dword{row} + height && r < area.rows; ++r)
        for (Dword c = column; c < Dword{column} + width && c < area.columns; ++c)
            pc::poke16(area.seg, AreaOffset(area, r, c), cell);
}

void AreaCopy(CellArea from, Word fromRow, Word fromColumn, CellArea to, Word toRow, Word toColumn, Word width,
              Word height) {
    // Rows and columns only grow along the copy: past either area's edge
    // nothing more lands inside.
    for (Dword r = 0; r < height && fromRow + r < from.rows && toRow + r < to.rows; ++r) {
        // Cells go in ascending order, so an overlapping move within one block needs its
        // destination before the source.
        for (Dword c = 0; c < width && fromColumn + c < from.columns && toColumn + c < to.columns; ++c) {
            const ScreenCell cell = pc::peek16(from.seg, AreaOffset(from, fromRow + r, fromColumn + c));
            pc::poke16(to.seg, AreaOffset(to, toRow + r, toColumn + c), cell);
        }
    }
}

Word AreaPrint(CellArea area, Word row, Word column, CStr text, Word limit, Byte attribute) {
    Word count = 0;
    while (count < limit && StrGet(text, count) != CR) {
        if (AreaHas(area, row, Dword{column} + count))
            pc::poke16(area.seg, AreaOffset(area, row, Dword{column} + count), CellOf(StrGet(text, count), attribute));
        // Clipped characters count too, so the result can exceed the cells that changed.
        ++count;
    }
    return count;
}

ScreenCell CellOf(Byte character, Byte attribute) {
    return static_cast<ScreenCell>(attribute << 8 | character);
}
