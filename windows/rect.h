// Rectangles of blank cells straight on the screen.
#pragma once

#include "core/types.h"

// Fills width by height cells from a screen row and column with blanks in
// one attribute; the part outside the screen is left out.
void RectFillOnScreen(Word row, Word column, Word width, Word height, Byte attribute);
