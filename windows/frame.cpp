/*
 * Draws a box as four edge runs and four corners, leaving the clipping to AreaFill and AreaPut.
 * The edges stop short of the corners, so no cell is written twice.
 */
#include "windows/frame.h"

const FrameLines frameDouble = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
const FrameLines frameSingle = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

void FrameDraw(CellArea area, Word row, Word column, Word width, Word height, Byte attribute, const FrameLines& lines) {
    // Below 2, width - 2 or height - 2 would wrap to a huge Word; at exactly 2 the runs are empty
    // and the corners meet.
    if (width < 2 || height < 2) return;
    // Inclusive edge: column 5 with width 10 gives 14, and the horizontal runs cover 6 to 13.
    const Word right = static_cast<Word>(column + width - 1);
    const Word bottom = static_cast<Word>(row + height - 1);
    AreaFill(area, row, static_cast<Word>(column + 1), static_cast<Word>(width - 2), 1, CellOf(lines.horizontal, attribute));
    AreaFill(area, bottom, static_cast<Word>(column + 1), static_cast<Word>(width - 2), 1,
             CellOf(lines.horizontal, attribute));
    AreaFill(area, static_cast<Word>(row + 1), column, 1, static_cast<Word>(height - 2), CellOf(lines.vertical, attribute));
    AreaFill(area, static_cast<Word>(row + 1), right, 1, static_cast<Word>(height - 2), CellOf(lines.vertical, attribute));
    AreaPut(area, row, column, CellOf(lines.topLeft, attribute));
    AreaPut(area, row, right, CellOf(lines.topRight, attribute));
    AreaPut(area, bottom, column, CellOf(lines.bottomLeft, attribute));
    AreaPut(area, bottom, right, CellOf(lines.bottomRight, attribute));
}
