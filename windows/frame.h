// Frames of box-drawing characters around a rectangle of cells.
#pragma once

#include "windows/cell_area.h"

// The six characters of a frame: top-left, horizontal, top-right, vertical,
// bottom-left, bottom-right (code page 437).
struct FrameLines {
    Byte topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

extern const FrameLines frameDouble;  // fields, lists
extern const FrameLines frameSingle;  // push buttons

// Draws the frame on the outer cells of a width by height rectangle; the
// cells inside are left as they are.
void FrameDraw(CellArea area, Word row, Word column, Word width, Word height, Byte attribute, const FrameLines& lines);
