// Text screen and cursor. Every cell is one 16-bit store into the target
// segment; only the cursor and teletype operations go through the BIOS.
#include "core/screen.h"

#include "core/num.h"
#include "pc/pc.h"

Word screenColumns = 80;
Word screenRows = 50;
Word screenRowBytes = 160;

namespace {

// A 64 KB segment holds this many cells; a clear or fill never wraps onto
// cells it has already written.
const Dword scrMaxCells = 0x8000;

// A row stride of 0 would make every conversion a division by zero; the
// conversions then count in rows of one byte instead.
Word ScrStride() {
    return screenRowBytes ? screenRowBytes : 1;
}

ScreenCell ScrCellOf(Byte character, Byte attribute) {
    return static_cast<ScreenCell>(attribute << 8 | character);
}

Word ScrWriteText(CStr text, Word offset, Byte attribute, Word targetSeg) {
    for (Dword i = 0; StrGet(text, i) != CR; ++i) {
        pc::poke16(targetSeg, offset, ScrCellOf(StrGet(text, i), attribute));
        offset = static_cast<Word>(offset + 2);
    }
    return offset;
}

Word ScrWriteDigits(Dword value, Dword radix, Byte attribute, Word offset, Word targetSeg) {
    const Dword quotient = value / radix;
    if (quotient != 0) offset = ScrWriteDigits(quotient, radix, attribute, offset, targetSeg);
    pc::poke16(targetSeg, offset, ScrCellOf(NumDigitChar(static_cast<Byte>(value % radix)), attribute));
    return static_cast<Word>(offset + 2);
}

void ScrReadCursor(Byte& startLine, Byte& endLine) {
    pc::Regs r;
    r.setAh(0x03);
    r.setBh(0);
    pc::int10(r);
    startLine = r.ch();
    endLine = r.cl();
}

void ScrTeletype(Byte character) {
    pc::Regs r;
    r.setAh(0x0E);
    r.setAl(character);
    r.setBh(0);
    r.setBl(0x1F);
    pc::int10(r);
}

}  // namespace

Word ScrOffsetOf(Word row, Word column) {
    return static_cast<Word>(Dword{row} * screenRowBytes + 2u * column);
}

Dword ScrOffsetOf32(Word row, Dword column) {
    const Word rowStart = static_cast<Word>(Dword{row} * screenRowBytes);
    return rowStart + 2 * column;
}

void ScrRowColOf(Dword offset, Dword& row, Dword& column) {
    row = offset / ScrStride();
    column = offset % ScrStride() / 2;
}

void ScrOffsetToRow(Word offset, Word& row, Word& byteInRow) {
    row = static_cast<Word>(offset / ScrStride());
    byteInRow = static_cast<Word>(offset % ScrStride());
}

Dword ScrNextRowAt(Dword offset, Dword reference) {
    const Dword stride = ScrStride();
    return (offset / stride + 1) * stride + reference % stride;
}

Word ScrPrint(CStr text, Word offset, Byte attribute) {
    return ScrWriteText(text, offset, attribute, ScrTextSeg);
}

Word ScrPrintLine(CStr text, Word offset, Byte attribute) {
    return static_cast<Word>(ScrNextRowAt(ScrWriteText(text, offset, attribute, ScrTextSeg), 0));
}

Word ScrPrintAt(CStr text, Word row, Word column, Byte attribute, Word targetSeg) {
    return ScrWriteText(text, ScrOffsetOf(row, column), attribute, targetSeg);
}

void ScrPutCell(Word row, Dword column, ScreenCell cell, Word targetSeg) {
    // A far offset has 16 bits: past 64 KB it wraps inside the target segment.
    pc::poke16(targetSeg, static_cast<Word>(ScrOffsetOf32(row, column)), cell);
}

void ScrFillStride(Word row, Word column, ScreenCell cell, Word count, Word gap, Word targetSeg) {
    Word offset = ScrOffsetOf(row, column);
    for (Word i = 0; i < count; ++i) {
        pc::poke16(targetSeg, offset, cell);
        offset = static_cast<Word>(offset + 2 + 2 * gap);
    }
}

Word ScrPrintNumber(Dword value, Dword radix, Byte attribute, Word offset, Word targetSeg) {
    // Radix 0 would divide by zero and radix 1 never ends; outside 2 to 36
    // there are no digits to write.
    if (radix < 2 || radix > 36) return offset;
    return ScrWriteDigits(value, radix, attribute, offset, targetSeg);
}

void ScrClear() {
    ScrFill(0x0F20);
}

void ScrFill(ScreenCell cell) {
    Dword count = Dword{screenColumns} * screenRows;
    if (count > scrMaxCells) count = scrMaxCells;
    for (Dword i = 0; i < count; ++i) pc::poke16(ScrTextSeg, static_cast<Word>(2 * i), cell);
}

void ScrHideCursor() {
    Byte startLine, endLine;
    ScrReadCursor(startLine, endLine);
    ScrSetCursorShape(static_cast<Byte>((startLine | 0x20) & ~0x40), endLine);
}

void ScrShowCursor() {
    Byte startLine, endLine;
    ScrReadCursor(startLine, endLine);
    ScrSetCursorShape(static_cast<Byte>(startLine & ~0x60), endLine);
}

void ScrSetCursorPos(Byte row, Byte column) {
    pc::Regs r;
    r.setAh(0x02);
    r.setBh(0);
    r.setDh(row);
    r.setDl(column);
    pc::int10(r);
}

void ScrSetCursorShape(Byte startLine, Byte endLine) {
    pc::Regs r;
    r.setAh(0x01);
    r.setCh(startLine);
    r.setCl(endLine);
    pc::int10(r);
}

void ScrTtyBackspace() {
    ScrTeletype(0x08);
}

void ScrTtySpace() {
    ScrTeletype(0x20);
}
