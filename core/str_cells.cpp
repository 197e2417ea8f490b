// Character text of cell buffers: cells are a character byte, then an
// attribute byte. Far cells are read through the PC; offsets wrap inside
// their segment.
#include "core/str.h"
#include "core/str_bounds.h"
#include "pc/pc.h"

namespace {

Byte CellChar(pc::FarPtr cells, Dword i) {
    return pc::peek8(cells.seg, Word(cells.off + 2 * i));
}

// lineBuffer keeps room for the CR and the four bytes after it.
const Dword CellLineMax = StrWorkSize - 5;

}  // namespace

void StrFromCells(pc::FarPtr cells, Str d, Dword n) {
    for (Dword i = 0; i < n && i < d.size; i++) d.at[i] = CellChar(cells, i);
}

// n is cut to what resultBuffer holds before its CR.
Word StrEqualCellsNoCase(pc::FarPtr cells, Dword n, CStr t) {
    Str scratch = StrOf(resultBuffer);
    Dword count = n < StrRoom(scratch) ? n : StrRoom(scratch);
    StrFromCells(cells, scratch, count);
    scratch.at[count] = CR;
    StrUpper(scratch);
    return StrEqualNoCase(scratch, t);
}

// A line with no CR cell among its first 250 cells is ended by a CR there.
void StrCellsToLineBuffer(pc::FarPtr cells) {
    Dword i = 0;
    for (; i < CellLineMax; i++) {
        lineBuffer[i] = CellChar(cells, i);
        if (lineBuffer[i] == CR) break;
    }
    lineBuffer[i] = CR;
    const Byte ending[] = {CR, 0, LF, 0};
    for (Dword j = 0; j < 4; j++) lineBuffer[i + 1 + j] = ending[j];
}

// Offset 0 stands both for "none" and for a match in the first cell. Only
// cells inside the buffer are looked at.
Word StrFindCellChar(CStr cells, Byte b, Word m, Word limit) {
    if (m == 0) return 0;
    Word count = 0;
    for (Dword offset = 0; offset <= limit && offset < cells.size; offset += 2)
        if (cells.at[offset] == b && ++count == m) return Word(offset);
    return 0;
}
