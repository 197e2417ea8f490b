/*
 * Composes the button in the window's image, blank background first, then frame, then caption, and
 * passes the same rectangle to WinFlush.
 */
#include "windows/button.h"

#include "core/math.h"
#include "core/str.h"
#include "windows/frame.h"
#include "windows/window.h"

void BtnDraw(const WindowRecord& window, Word row, Word column, CStr caption, Byte attribute) {
    const CellArea image = WinImageArea(window);
    AreaFill(image, row, column, BtnWidth, BtnHeight, CellOf(' ', attribute));
    FrameDraw(image, row, column, BtnWidth, BtnHeight, attribute, frameSingle);
    // The frame takes one column on each side, so 8 of 10 remain and a longer caption is cut.
    const Word room = BtnWidth - 2;
    Dword length = StrLen(caption);
    if (length > room) length = room;
    const Word at = static_cast<Word>(column + MathCentre(0, BtnWidth, static_cast<Word>(length)));
    AreaPrint(image, static_cast<Word>(row + 1), at, caption, static_cast<Word>(length), attribute);
    WinFlush(window, row, column, BtnWidth, BtnHeight);
}
