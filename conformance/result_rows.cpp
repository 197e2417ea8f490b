// The source line and the result rows: the captions of the build and the
// bytes the encoder produced, and the digit printer behind every number on
// the runner's screen.
#include "conformance/runner.h"
#include "core/screen.h"
#include "core/variant.h"
#include "encoder/state.h"

namespace {

const Word ResultBlankMax = 85;

// The longest blank line of any build; a build prints its first
// blankLineLength blanks.
const Byte resultBlankLine[] =
    "                                                  "
    "                                   \r";
static_assert(sizeof resultBlankLine == ResultBlankMax + 2);  // the blanks, CR and the literal's NUL

// Captions are CR-terminated and fit a row. The size ends at the CR: the
// string routines may read every byte up to a buffer's size, and a caption
// is a literal with nothing of its own after its CR.
const Word ConfCaptionMax = 80;

CStr ConfCaption(const Byte* caption) {
    Word size = 1;
    while (size < ConfCaptionMax && caption[size - 1] != CR) size++;
    return CStr{caption, size};
}

void ConfPrintByte(Byte value, Word& offset) {
    if (value < 0x10) offset = ConfPrintNumber(0, 16, 0x0E, offset);
    offset = ConfPrintNumber(value, 16, 0x0E, offset);
}

}  // namespace

// Most significant digit first, no leading zeros; 0 prints as "0".
Word ConfPrintNumber(Dword value, Word radix, Byte attribute, Word offset) {
    return ScrPrintNumber(value, radix, attribute, offset, ScrTextSeg);
}

void ConfShowSource() {
    ScrPrint(StrOf(sourceLine), ScrOffsetOf(40, 40), 0x47);
}

// Both rows are blanked from column 0 in attribute 00h, so that the row of
// produced digits and the row of reference digits compare cell by cell.
// The 85 blanks of some builds run on into the first cells of the next row.
void ConfShowEncoding() {
    Word length = buildVariant->blankLineLength;
    CStr blanks{resultBlankLine, length < ResultBlankMax ? length : ResultBlankMax};
    ScrPrint(blanks, ScrOffsetOf(1, 0), 0x00);
    ScrPrint(blanks, ScrOffsetOf(2, 0), 0x00);
    ScrPrint(ConfCaption(buildVariant->captionProduced), ScrOffsetOf(1, 30), 0x1F);
    ScrPrint(ConfCaption(buildVariant->captionReference), ScrOffsetOf(2, 30), 0x47);

    // The buffer holds the instruction last byte first; zero bytes ahead of
    // the first non-zero byte are not shown.
    Word offset = ScrOffsetOf(1, 0);
    Word started = 0;
    for (Word i = 16; i-- > 0;) {
        Byte b = encoderState.outputBuffer[i];
        if (b != 0) started = 1;
        if (started) ConfPrintByte(b, offset);
    }
}
