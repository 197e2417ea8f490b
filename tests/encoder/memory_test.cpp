// Memory operands: addressing fields, ModRM and SIB bytes, overrides and the
// operand's form, through whole lines as the runner encodes them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/num.h"

#include "line_fixture.h"

using namespace enc_test;

namespace {

const Byte N = EncNone;

struct MemoryCase {
    const char* line;
    const char* formName;
    Word rm16;
    Word tableIndex;
    Dword displacement;
    Byte bpFlag;
    Byte base;
    Byte index;
    Byte scale;
    Word scaleIndex;
    Byte modrm;
    Byte sib;
    Byte spFactor;
    Byte addressPrefix;
    Word segmentPrefix;
    Byte operandPrefix;
};

const MemoryCase memoryCases[] = {
    // line                       form name     rm  ATI    disp  BP base idx sc  SI    ModRM SIB  SP    67h   seg   66h
    {"SUB AX,[BX+SI]",           "SUBR16M16", 0, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+SI]",           "SUBR16M16", 2, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[SI+BP]",           "SUBR16M16", 2, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+DI]",           "SUBR16M16", 1, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+DI]",           "SUBR16M16", 3, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[SI]",              "SUBR16M16", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[DI]",              "SUBR16M16", 5, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX]",              "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP]",              "SUBR16M16", 6, 0x40, 0x000, 1, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+10H]",          "SUBR16M16", 6, 0x40, 0x010, 1, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[0000H]",           "SUBR16M16", 6, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[0007]",            "SUBR16M16", 6, 0x00, 0x007, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // A direct address wraps at 64 KB: mod 00 and its low word.
    {"SUB AX,[12345H]",          "SUBR16M16", 6, 0x00, 0x12345, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+0145H]",        "SUBR16M16", 6, 0x80, 0x145, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+SI+10H]",       "SUBR16M16", 0, 0x40, 0x010, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+0100H]",        "SUBR16M16", 7, 0x80, 0x100, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // FEh does not fit a sign-extended byte (it would be -2): a word.
    {"SUB AX,[BX+100H-2]",       "SUBR16M16", 7, 0x80, 0x0FE, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // One displacement byte holds -80h to 7Fh; a 16-bit sum counts by its
    // low word, and Displacement keeps the whole sum.
    {"SUB AX,[BX+7FH]",          "SUBR16M16", 7, 0x40, 0x07F, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+0FFH]",         "SUBR16M16", 7, 0x80, 0x0FF, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+DI+80H]",       "SUBR16M16", 3, 0x80, 0x080, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX-2]",            "SUBR16M16", 7, 0x40, 0xFFFFFFFE, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX-80H]",          "SUBR16M16", 7, 0x40, 0xFFFFFF80, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX-81H]",          "SUBR16M16", 7, 0x80, 0xFFFFFF7F, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+SI-100H]",      "SUBR16M16", 0, 0x80, 0xFFFFFF00, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+10000H]",       "SUBR16M16", 7, 0x00, 0x10000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP-2]",            "SUBR16M16", 6, 0x40, 0xFFFFFFFE, 1, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BP+80H]",          "SUBR16M16", 6, 0x80, 0x080, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX+10]",           "SUBR16M16", 7, 0x40, 0x00A, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // A digit run that is no number is left out of the sum.
    {"SUB AX,[BX+2B]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,[BX-2B+3]",         "SUBR16M16", 7, 0x40, 0x003, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AL,ES:[BX]",           "SUBR8M8",   7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00},
    {"SUB AX,CS:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x2E, 0x00},
    {"SUB AX,SS:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00},
    {"SUB AX,FS:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00},
    {"SUB AX,GS:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x65, 0x00},
    // An override that names no segment register writes no prefix.
    {"SUB AX,XS:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,EQ:[BX]",           "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,S:[BX]",            "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,:[BX]",             "SUBR16M16", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // 32-bit addressing. The reg field of [EBX] as operand 1 is still empty.
    {"SUB [EBX],AX",             "SUBM16R16", N, 0x00, 0x000, 0, 3, N, 0, 0x000, 0x5F, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[ESP]",             "SUBR16M16", N, 0x00, 0x000, 0, 4, N, 0, 0x000, 0x04, 0x00, 0x24, 0x67, 0x00, 0x00},
    {"SUB AX,[EBP]",             "SUBR16M16", N, 0x40, 0x000, 1, 5, N, 0, 0x000, 0x05, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB CX,[EBX+10H]",         "SUBR16M16", N, 0x140, 0x010, 0, 3, N, 0, 0x000, 0x4B, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB CX,[EBX+0200H]",       "SUBR16M16", N, 0x180, 0x200, 0, 3, N, 0, 0x000, 0x8B, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX+EBX]",         "SUBR16M16", N, 0x00, 0x000, 0, 0, 3, 0, 0x000, 0x04, 0x18, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[ EAX*8]",          "SUBR16M16", N, 0x100, 0x000, 0, N, 0, 8, 0x2C0, 0x04, 0xC5, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[ECX+EBX*4]",       "SUBR16M16", N, 0x00, 0x000, 0, 1, 3, 4, 0x280, 0x04, 0x99, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX+EBX*1]",       "SUBR16M16", N, 0x00, 0x000, 0, 0, 3, 1, 0x200, 0x04, 0x18, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX+EAX*2+20H]",   "SUBR16M16", N, 0x140, 0x020, 0, 0, 0, 2, 0x240, 0x44, 0x40, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EBP+ESI*2]",       "SUBR16M16", N, 0x40, 0x000, 1, 5, 6, 2, 0x240, 0x04, 0x75, 0x00, 0x67, 0x00, 0x00},
    // Operand 1 with an SIB byte: the empty reg field (63h) enters the sums.
    {"SUB [EAX+EBX],AX",         "SUBM16R16", N, 0x00, 0x000, 0, 0, 3, 0, 0x000, 0x98, 0x18, 0x00, 0x67, 0x00, 0x00},
    {"SUB [EBX*4],AX",           "SUBM16R16", N, 0x100, 0x000, 0, N, 3, 4, 0x280, 0x98, 0x9D, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EBP+10H]",         "SUBR16M16", N, 0x140, 0x010, 0, 5, N, 0, 0x000, 0x45, 0x00, 0x00, 0x67, 0x00, 0x00},
    // 32-bit: one byte for -80h to 7Fh, else the wide row.
    {"SUB AX,[EAX+80H]",         "SUBR16M16", N, 0x180, 0x080, 0, 0, N, 0, 0x000, 0x80, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX+0FFH]",        "SUBR16M16", N, 0x180, 0x0FF, 0, 0, N, 0, 0x000, 0x80, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX-2]",           "SUBR16M16", N, 0x140, 0xFFFFFFFE, 0, 0, N, 0, 0x000, 0x40, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EAX-81H]",         "SUBR16M16", N, 0x180, 0xFFFFFF7F, 0, 0, N, 0, 0x000, 0x80, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EBP-80H]",         "SUBR16M16", N, 0x140, 0xFFFFFF80, 0, 5, N, 0, 0x000, 0x45, 0x00, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EBX+ECX*2-4]",     "SUBR16M16", N, 0x140, 0xFFFFFFFC, 0, 3, 1, 2, 0x240, 0x44, 0x4B, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[EBX+ECX*2+80H]",   "SUBR16M16", N, 0x180, 0x080, 0, 3, 1, 2, 0x240, 0x84, 0x4B, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,[ECX*2-2]",         "SUBR16M16", N, 0x100, 0xFFFFFFFE, 0, N, 1, 2, 0x240, 0x04, 0x4D, 0x00, 0x67, 0x00, 0x00},
    {"SUB AX,DS:[ESP]",          "SUBR16M16", N, 0x00, 0x000, 0, 4, N, 0, 0x000, 0x04, 0x00, 0x24, 0x67, 0x3E, 0x00},
    // "ES:" alone leaves the operand 16-bit.
    {"SUB AX,ES:[SI]",           "SUBR16M16", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00},
    // Forms: the size keyword, else the other operand.
    {"SUB WORD PTR [0000H],AX",  "SUBM16R16", 6, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB DWORD PTR [BX],07BH",  "SUBM32IMM8", 7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x66},
    {"SUB [0000H],EAX",          "SUBM32R32", 6, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x66},
    {"SUB [0000H],07BH",         "SUBM16IMM8", 6, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB [0000H],AL",           "SUBM8R8",   6, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AX,BYTE PTR [BX]",     "SUBR16M8",  7, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // Names without brackets set no addressing field and give no form.
    {"SUB EAX,NAME",             "SUBR32[",   N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x66},
    {"SUB AX,NAME",              "SUBR16[",   N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"SUB AL,NAME",              "SUBR8[",    N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"JMP NAME",                 "JMP[",      N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // A ':' without '[': the override is taken, the form is that of a name.
    {"JMP FAR PTR CS:NAME",      "JMP[",      N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x2E, 0x00},
    {"SUB AX,ES:NAME",           "SUBR16[",   N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00},
    // An operand left empty by the keyword stripping is a name too.
    {"MOV AX,WORD PTR ",         "MOVR16[",   N, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // A third operand follows a 16- or 32-bit register in operand 2.
    {"IMUL AX,BX,[SI]",          "IMULR16R16M16", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"IMUL EAX,EBX,[SI]",        "IMULR32R32M32", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x66},
    {"IMUL AL,07BH,[SI]",        "IMULR8IMM8M8", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // Operands 3 and 4 take their size from operand 2's keyword.
    {"IMUL AX,BYTE PTR [BX],[SI]", "IMULR16M8M8", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {"IMUL AL,DWORD PTR [BX],[SI]", "IMULR8M32M32", 4, 0x00, 0x000, 0, N, N, 0, 0x000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x66},
    // The reg field of a later memory operand is operand 1's register (CX), not operand 2's.
    {"IMUL CX,BX,[EBX]",         "IMULR16R16M16", N, 0x00, 0x000, 0, 3, N, 0, 0x000, 0x0B, 0x00, 0x00, 0x67, 0x00, 0x00},
};

TEST(MemoryOperands, AddressingFieldsAndForms) {
    for (const MemoryCase& c : memoryCases) {
        EncodeLine(c.line);
        const EncoderState& st = encoderState;
        EXPECT_EQ(FormNameText(), c.formName) << c.line;
        EXPECT_EQ(Val(st.Address16Mod), c.rm16) << c.line;
        EXPECT_EQ(Val(st.AddressTableIndex), c.tableIndex) << c.line;
        EXPECT_EQ(Val(st.Displacement), c.displacement) << c.line;
        EXPECT_EQ(st.BPFLAG, c.bpFlag) << c.line;
        EXPECT_EQ(st.Op32Index1, c.base) << c.line;
        EXPECT_EQ(st.Op32Index2, c.index) << c.line;
        EXPECT_EQ(st.ScaleFactor, c.scale) << c.line;
        EXPECT_EQ(Val(st.ScaleIndex), c.scaleIndex) << c.line;
        EXPECT_EQ(st.ModRegRM, c.modrm) << c.line;
        EXPECT_EQ(st.SIB, c.sib) << c.line;
        EXPECT_EQ(st.SPFACTOR, c.spFactor) << c.line;
        EXPECT_EQ(st.AddressSizePrefix, c.addressPrefix) << c.line;
        EXPECT_EQ(Val(st.SegmentOverridePrefix), c.segmentPrefix) << c.line;
        EXPECT_EQ(st.OperandSizePrefix, c.operandPrefix) << c.line;
    }
}

TEST(MemoryOperands, SizeKeywordSetsTheOperandSize) {
    struct {
        const char* line;
        Word t;
        Byte size;
    } cases[] = {
        {"SUB WORD PTR [0000H],AX", 2, 16},
        {"SUB DWORD PTR [0000H],EAX", 2, 32},
        {"SUB AL,BYTE PTR [0000H]", 3, 8},
        {"SUB [0000H],AX", 2, 0},  // by the other operand: no size
        // Without a keyword the immediate pre-check's size of operand 2 stays.
        {"SUB [0000H],1122H", 2, 16},
        {"MOV [BX],07BH", 2, 8},
        {"MOV WORD PTR [BX],07BH", 2, 16},
        {"IMUL AX,BYTE PTR [BX],[SI]", 4, 8},  // operand 2's keyword
    };
    for (const auto& c : cases) {
        EncodeLine(c.line);
        EXPECT_EQ(encoderState.operandSize[c.t], c.size) << c.line;
    }
}

TEST(ModrmTable, PartsByTheirRule) {
    EXPECT_EQ(modrmTable[0x00 + 3 * 8 + 0x63], 0x5F);  // [EBX] before the reg is known
    EXPECT_EQ(modrmTable[0xC0 + 3 * 8 + 1], 0xCB);     // mod 11, r/m 3, reg 1
    EXPECT_EQ(modrmTable[0x40 + 6 * 8 + 2], 0x56);     // mod 01, r/m 6, reg 2
    for (Word x = 0; x < 0x100; ++x) {
        ASSERT_EQ(modrmTable[0x100 + x], modrmTable[x]) << x;
        ASSERT_EQ(modrmTable[0x200 + x], x) << x;
    }
}

struct DisplacementCase {
    const char* text;
    Dword displacement;
    Word tableIndex;
};

const DisplacementCase displacementCases[] = {
    {"[0000H]", 0, 0},
    {"[BX+7]", 7, 0x40},
    {"[7FH]", 0x7F, 0x40},
    {"[80H]", 0x80, 0x80},  // a byte would be sign-extended to -80h
    {"[0FFH]", 0xFF, 0x80},
    {"[0100H]", 0x100, 0x80},
    // The row is the 16-bit one: the sum counts by its low word, read signed.
    {"[0FF7FH]", 0xFF7F, 0x80},
    {"[0FF80H]", 0xFF80, 0x40},
    {"[0FFFFH]", 0xFFFF, 0x40},
    {"[10000H]", 0x10000, 0},
    {"[2-3]", 0xFFFFFFFF, 0x40},  // the sum itself stays unsigned 32-bit
    {"[0-80H]", 0xFFFFFF80, 0x40},
    {"[0-81H]", 0xFFFFFF7F, 0x80},
    {"[EAX+EAX*2+20H]", 0x20, 0x40},
    {"[1*2]", 1, 0x40},
    {"[10B+10H]", 0x12, 0x40},
    {"[EAX*", 0, 0},
    {"[5-", 5, 0x40},
};

TEST(MemoryOperands, DisplacementSum) {
    for (const DisplacementCase& c : displacementCases) {
        PrepareOperand(c.text, 2, 2);
        EncSumDisplacement(EncOperandText(), StrOf(numberScratch));
        EXPECT_EQ(Val(encoderState.Displacement), c.displacement) << c.text;
        EXPECT_EQ(Val(encoderState.AddressTableIndex), c.tableIndex) << c.text;
    }
}

// The displacement walk reads its digit runs itself: each run must count as
// NumParse reads it (its value where it is a number, nothing where it is
// none), and stay in the scratch with its CR. Every run of up to four
// characters, and long ones that wrap at 32 bits or fill the operand.
TEST(MemoryOperands, DigitRunsCountAsNumParseReadsThem) {
    const std::string runChars = "0123456789ABCDEFH";
    std::vector<std::string> runs = {"4294967295", "4294967296", "99999999999999999999", "1FFFFFFFFH",
                                     "123456789ABCDEFH", std::string(40, '1') + "B", std::string(62, '9'),
                                     std::string(61, '1') + "B", "0FFFFFFFFFFFFFFFFFFFFH"};
    std::vector<std::string> tails = {""};
    for (std::size_t k = 0; k < tails.size(); ++k)
        if (tails[k].size() < 3)
            for (char c : runChars) tails.push_back(tails[k] + c);
    for (char digit = '0'; digit <= '9'; ++digit)
        for (const std::string& tail : tails) runs.push_back(digit + tail);
    for (const std::string& run : runs) {
        const std::string text = "[" + run + "]";
        PrepareOperand(text.c_str(), 2, 2);
        std::memset(numberScratch, 0xA5, sizeof numberScratch);
        EncSumDisplacement(EncOperandText(), StrOf(numberScratch));
        std::string withCr = run + '\r';
        Word ok = 0;
        const Dword value = NumParse(CStr{reinterpret_cast<const Byte*>(withCr.data()), static_cast<Word>(withCr.size())},
                                     EncDefaultRadix, ok);
        ASSERT_EQ(Val(encoderState.Displacement), ok ? value : 0) << run;
        ASSERT_EQ(std::memcmp(numberScratch, withCr.data(), withCr.size()), 0) << run;
        ASSERT_EQ(numberScratch[withCr.size()], 0xA5) << run;
    }
}

// A run longer than the scratch holds is cut there, without its CR, and
// counts as NumParse reads the cut copy: "12345H" in four bytes is 1234.
TEST(MemoryOperands, DigitRunLongerThanTheScratchCountsAsItsCutCopy) {
    struct CutCase {
        const char* text;
        Dword displacement;
    };
    const CutCase cases[] = {{"[123456]", 1234}, {"[12345H]", 1234}, {"[1+12345H]", 1235}, {"[1234]", 1234}};
    for (const CutCase& c : cases) {
        PrepareOperand(c.text, 2, 2);
        Byte scratch[6] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
        EncSumDisplacement(EncOperandText(), Str{scratch, 4});
        EXPECT_EQ(Val(encoderState.Displacement), c.displacement) << c.text;
        EXPECT_EQ(std::memcmp(scratch, "1234\xA5\xA5", 6), 0) << c.text;
    }
}

// The 32-bit registers are found by the two characters after an 'E' read
// as a 16-bit register's name: for every pair of bytes, the name EncFindName2
// finds in r16Names.
TEST(MemoryOperands, RegisterAfterEIsASixteenBitName) {
    for (Word a = 0; a < 256; ++a) {
        for (Word b = 0; b < 256; ++b) {
            PrepareOperand("", 2, 2);
            Str operand = EncOperandText();
            operand.at[0] = 'E';
            operand.at[1] = static_cast<Byte>(a);
            operand.at[2] = static_cast<Byte>(b);
            operand.at[3] = CR;
            const Byte pair[3] = {static_cast<Byte>(a), static_cast<Byte>(b), CR};
            const Byte expected = EncFindName2(CStr{pair, 3}, r16Names);
            EncParseBaseIndex(EncOperandText());
            ASSERT_EQ(encoderState.Op32Index1, expected) << a << " " << b;
        }
    }
}

TEST(MemoryOperands, DisplacementClassBySignedValue) {
    const struct {
        Dword displacement;
        Word bits;
        Word size;
    } cases[] = {
        {0, 16, EncDispZero},          {0, 32, EncDispZero},
        {0x7F, 16, EncDispByte},       {0x7F, 32, EncDispByte},
        {0x80, 16, EncDispWide},       {0x80, 32, EncDispWide},
        {0xFF, 16, EncDispWide},       {0xFF, 32, EncDispWide},
        {0xFF7F, 16, EncDispWide},     {0xFF80, 16, EncDispByte},
        {0xFF80, 32, EncDispWide},     {0xFFFF, 16, EncDispByte},
        {0x10000, 16, EncDispZero},    {0x10000, 32, EncDispWide},
        {0x1007F, 16, EncDispByte},    {0xFFFFFF80, 32, EncDispByte},
        {0xFFFFFF7F, 32, EncDispWide}, {0xFFFFFF7F, 16, EncDispWide},
        {0xFFFFFFFE, 16, EncDispByte}, {0xFFFFFFFE, 32, EncDispByte},
        {0xFFFF0000, 16, EncDispZero}, {0x7FFFFFFF, 32, EncDispWide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncClassifyDisplacement(c.displacement, c.bits), c.size) << std::hex << c.displacement << " " << c.bits;
}

struct RegTokenCase {
    const char* text;
    const char* name;
    Word found;
};

const RegTokenCase regTokenCases[] = {
    {"[BX+SI]", "BX\r", 1}, {"[BX+SI]", "SI\r", 1}, {"[BXSI]", "BX\r", 0}, {"[SI", "SI\r", 1},
    {"[EBX]", "BX\r", 1},  // the character before the name is not examined
    {"[BX*2]", "BX\r", 1}, {"[BX,", "BX\r", 1}, {"[BX;", "BX\r", 1}, {"[DI-1]", "DI\r", 1},
    {"[BX]", "SI\r", 0},   {"", "BX\r", 0},
};

TEST(MemoryOperands, RegisterTokenNeedsADelimiterAfterIt) {
    for (const RegTokenCase& c : regTokenCases) {
        PrepareOperand(c.text, 2, 2);
        CStr name{reinterpret_cast<const Byte*>(c.name), 3};
        EXPECT_EQ(EncFindRegToken(EncOperandText(), name), c.found) << c.text << " " << c.name;
    }
}

struct BaseIndexCase {
    const char* text;
    Byte base;
    Byte index;
    Byte scale;
    Word scaleIndex;
    Word tableIndex;  // 100h when no register is found
};

const BaseIndexCase baseIndexCases[] = {
    {"[EAX+EBX]", 0, 3, 0, 0x000, 0},
    {"[EAX+EBX+ECX]", 0, 1, 0, 0x000, 0},  // a later register overwrites the index
    {"[EAX*3+EBX]", 3, 0, 3, 0x240, 0},    // the walk goes on after the digit
    {"[EAX*0]", N, 0, 0, 0x240, 0},
    {"[EAX*X]", N, 0, 0x28, 0x2C0, 0},     // any character is the scale digit
    // A CR after '*' is the scale digit too (DDh), and ends the walk.
    {"[EAX*", N, 0, 0xDD, 0x300, 0},
    {"[EAX", 0, N, 0, 0x000, 0},
    {"[E", N, N, 0, 0x000, 0x100},
    {"[EEAX]", 0, N, 0, 0x000, 0},
    {"[EAXEBX]", 0, N, 0, 0x000, 0},       // the character after a name is passed over
};

TEST(MemoryOperands, BaseIndexWalkStopsAtTheEnd) {
    for (const BaseIndexCase& c : baseIndexCases) {
        PrepareOperand(c.text, 2, 2);
        EncParseBaseIndex(EncOperandText());
        EXPECT_EQ(encoderState.Op32Index1, c.base) << c.text;
        EXPECT_EQ(encoderState.Op32Index2, c.index) << c.text;
        EXPECT_EQ(encoderState.ScaleFactor, c.scale) << c.text;
        EXPECT_EQ(Val(encoderState.ScaleIndex), c.scaleIndex) << c.text;
        EXPECT_EQ(Val(encoderState.AddressTableIndex), c.tableIndex) << c.text;
    }
}

// The r/m number of a 16-bit operand by the registers it names as tokens,
// row by row: BX+SI 0, BX+DI 1, BP+SI 2, BP+DI 3, SI 4, DI 5, BP 6, BX 7,
// none 6 (a direct address). Where more are named, BX goes before BP, SI
// before DI in a pair, and DI before SI alone.
const Byte rm16ByTokens[16] = {
    // index: BX * 8 + BP * 4 + SI * 2 + DI
    6, 5, 4, 5,  // none, DI, SI, SI DI
    6, 3, 2, 2,  // BP, BP DI, BP SI, BP SI DI
    7, 1, 0, 0,  // BX, BX DI, BX SI, BX SI DI
    7, 1, 0, 0,  // BX BP, BX BP DI, BX BP SI, BX BP SI DI
};

Word Rm16ByTokens(Word bx, Word bp, Word si, Word di) { return rm16ByTokens[bx * 8 + bp * 4 + si * 2 + di]; }

Word HasToken(const std::string& text, const char* name) {
    const std::string withCr = text + '\r';
    const Byte nameCr[3] = {static_cast<Byte>(name[0]), static_cast<Byte>(name[1]), CR};
    return EncFindRegToken(CStr{reinterpret_cast<const Byte*>(withCr.data()), static_cast<Word>(withCr.size())},
                           CStr{nameCr, 3});
}

// The walk over a memory operand decides 16- or 32-bit addressing and finds
// the 16-bit registers for every operand of up to five characters made of
// brackets, 'E', the names' letters and delimiters: 32-bit when an 'E' after
// the first character exists and some 'E' begins a 32-bit name, else the
// r/m number the registers found as tokens give.
TEST(MemoryOperands, AddressingByEveryShortOperand) {
    const std::string alphabet = "[EABXPSDI+*:";
    std::vector<std::string> texts = {""};
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (texts[k].size() < 5)
            for (char c : alphabet) texts.push_back(texts[k] + c);
    for (const std::string& text : texts) {
        Word eAfterFirst = 0, register32 = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != 'E') continue;
            eAfterFirst |= i > 0 ? 1 : 0;
            if (i + 1 < text.size()) {
                const Byte pair[3] = {static_cast<Byte>(text[i + 1]),
                                      static_cast<Byte>(i + 2 < text.size() ? text[i + 2] : '\r'), CR};
                register32 |= EncFindName2(CStr{pair, 3}, r16Names) != EncNone ? 1 : 0;
            }
        }
        PrepareOperand(text.c_str(), 2, 2);
        EncParseMemory(2);
        const EncoderState& st = encoderState;
        if (text.find('[') == std::string::npos) {
            ASSERT_EQ(st.AddressSizePrefix, 0) << text;
            ASSERT_EQ(Val(st.Address16Mod), N) << text;
        } else if (eAfterFirst && register32) {
            ASSERT_EQ(st.AddressSizePrefix, EncAddressSize32) << text;
            ASSERT_EQ(Val(st.Address16Mod), N) << text;
        } else {
            ASSERT_EQ(st.AddressSizePrefix, 0) << text;
            ASSERT_EQ(Val(st.Address16Mod),
                      Rm16ByTokens(HasToken(text, "BX"), HasToken(text, "BP"), HasToken(text, "SI"), HasToken(text, "DI")))
                << text;
        }
    }
}

// A scaled operand whose index register is missing stays inside the table.
TEST(MemoryOperands, MissingIndexReadsNoByteOutsideTheTable) {
    EncodeLine("SUB AX,[EAX+2*4]");
    EXPECT_EQ(encoderState.Op32Index1, 0);
    EXPECT_EQ(encoderState.Op32Index2, N);
    EXPECT_EQ(encoderState.SIB, 0);
}

}  // namespace
