// Push buttons: a caption in a single-line frame, drawn into a window.
#pragma once

#include "windows/records.h"

const Word BtnWidth = 10;
const Word BtnHeight = 3;

// Draws a BtnWidth by BtnHeight button with its CR-terminated caption
// centred on its middle row, all in one attribute.
void BtnDraw(const WindowRecord& window, Word row, Word column, CStr caption, Byte attribute);
