// The label block of the state dump. Each text is stored with CR, LF and '$'
// after it and is addressed by its fixed offset; the block is built from the
// table below at compile time and checked against those offsets.
#include <array>

#include "conformance/runner.h"

namespace {

struct DumpLabelText {
    Word offset;
    const char* text;
};

constexpr DumpLabelText dumpLabelTexts[DumpLabelCount] = {
    {0x000, "Opcode Type : "},
    {0x011, "Instruction Prefix : "},
    {0x029, "Address Size Prefix : "},
    {0x042, "Operand Size Prefix : "},
    {0x05B, "Segment Override Prefix : "},
    {0x078, "Mnemonic : "},
    {0x086, "Mod Reg R/M : "},
    {0x097, "SIB : "},
    {0x0A0, "Displacement : "},
    {0x0B2, "Immediate  : "},
    {0x0C2, "Address Table Index : "},
    {0x0DB, "Operand Index : "},
    {0x0EE, "Scale Factor : "},
    {0x100, "ScaleIndex  : "},
    {0x111, "Op32Index1  : "},
    {0x122, "Op32Index2  : "},
    {0x133, "OpTableIndex  : "},
    {0x146, "Address 16 Mod  : "},
    {0x15B, "MEM1SIZEFLAG  : "},
    {0x16E, "MEM2SIZEFLAG  : "},
    {0x181, "Prefix   : "},
    {0x18F, "Operand1 : "},
    {0x19D, "Operand2 : "},
    {0x1AB, "Operand3 : "},
    {0x1B9, "Operand4 : "},
    {0x1C7, "Operand5 : "},
    {0x1D5, "Operand6 : "},
    {0x1E3, "Operand7 : "},
    {0x1F1, "SPFACTOR  : "},
    {0x200, "BPFLAG    : "},
    {0x20F, "FPFLAG    : "},
    {0x21E, "OFFSETFLAG    : "},
    {0x231, "IMMEDIATE FLAG    : "},
    // 98 blanks, written over the line-number row before the number.
    {0x248,
     "                                                  "
     "                                                "},
};

constexpr Word TextLength(const char* text) {
    Word n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

struct LabelBlock {
    Byte bytes[DumpLabelBlockSize];
};

struct LabelOffsets {
    Word at[DumpLabelCount];
};

// Lays the texts out one after another, each with CR, LF and '$'; every text
// must begin at its stated offset and the last '$' must end the block.
constexpr LabelBlock BuildLabelBlock() {
    LabelBlock block{};
    Word at = 0;
    for (const DumpLabelText& label : dumpLabelTexts) {
        if (at != label.offset) throw "dump label out of place";
        for (Word i = 0; i < TextLength(label.text); ++i) block.bytes[at++] = static_cast<Byte>(label.text[i]);
        block.bytes[at++] = CR;
        block.bytes[at++] = LF;
        block.bytes[at++] = '$';
    }
    if (at != DumpLabelBlockSize) throw "dump label block of the wrong size";
    return block;
}

constexpr LabelOffsets BuildLabelOffsets() {
    LabelOffsets offsets{};
    for (Word i = 0; i < DumpLabelCount; ++i) offsets.at[i] = dumpLabelTexts[i].offset;
    return offsets;
}

constexpr LabelBlock labelBlock = BuildLabelBlock();
constexpr LabelOffsets labelOffsets = BuildLabelOffsets();

static_assert(TextLength(dumpLabelTexts[DumpLabelBlankLine].text) == 98);

}  // namespace

const Byte (&dumpLabelBlock)[DumpLabelBlockSize] = labelBlock.bytes;
const Word (&dumpLabelOffsets)[DumpLabelCount] = labelOffsets.at;
