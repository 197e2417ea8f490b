/*
 * Builds one blank cell and fills the screen rectangle with it through AreaFill.
 */
#include "windows/rect.h"

#include "windows/cell_area.h"

void RectFillOnScreen(Word row, Word column, Word width, Word height, Byte attribute) {
    AreaFill(AreaOfScreen(), row, column, width, height, CellOf(' ', attribute));
}
