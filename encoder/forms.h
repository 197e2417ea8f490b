// The instruction-form table, the operand-form keywords, and the lookup of a
// form name.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include "core/byte_group.h"
#include "core/types.h"
#include "encoder/cr_block.h"

const Word FormNameBytes = 25;

#pragma pack(push, 1)
struct FormRecord {
    Byte name[FormNameBytes];  // upper case, blank-padded
    Byte cr;                   // 0Dh
    Word regDigit;             // reg-field digit 0-7, or EncNone
    Dword encoding;            // the opcode bytes, first byte most significant
};
#pragma pack(pop)
static_assert(sizeof(FormRecord) == 32);
static_assert(offsetof(FormRecord, cr) == 25);
static_assert(offsetof(FormRecord, regDigit) == 26);
static_assert(offsetof(FormRecord, encoding) == 28);
// The record's words are little-endian, as they are stored on the host.
static_assert(std::endian::native == std::endian::little);

const Word FormTableSize = 1198;
extern const FormRecord formTable[FormTableSize];

// The lookup's index of the names, written by formgen beside formTable:
// formNameSlots holds, at the slot of each name's hash (the next free slot
// after it when that one is taken), the number of the first record that
// bears the name, and FormTableSize in the slots no name takes;
// formNameNext holds for each record the next one in table order that
// bears the same name, FormTableSize after the last.
extern const Word formNameNext[FormTableSize];
const Word FormNameSlotCount = 4096;
extern const Word formNameSlots[FormNameSlotCount];
static_assert(FormNameSlotCount > FormTableSize, "a free slot always ends the search");
static_assert(std::has_single_bit(FormNameSlotCount), "the hash gives a slot by its top bits");

// The slot of a name: its 25 bytes as a record bears them (blank-padded)
// taken as three 8-byte numbers, the first byte lowest, and a last byte,
// each times its own odd factor; the top bits of the sum. The parts are
// independent, so the hash is no chain of 25 steps.
constexpr std::uint64_t formNameHashFactors[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                                  0xD6E8FEB86659FD93u};

inline Word EncPaddedNameSlot(const Byte (&padded)[FormNameBytes]) {
    std::uint64_t sum = padded[24] * formNameHashFactors[3];
    for (Word part = 0; part < 3; ++part) {
        sum += GroupLoad(padded + part * ByteGroupSize) * formNameHashFactors[part];
    }
    return static_cast<Word>(sum >> (64 - std::countr_zero(FormNameSlotCount)));
}

// The slot of a name of `length` bytes.
inline Word EncFormNameSlot(const Byte* name, Word length) {
    Byte padded[FormNameBytes] = {};
    for (Word i = 0; i < FormNameBytes; ++i) padded[i] = i < length ? name[i] : Byte{' '};
    return EncPaddedNameSlot(padded);
}

// The 70 operand-form keywords, CR-terminated, one after the other; entry n
// is the keyword of OperandForm n. A form past the list gives an empty string.
// Inline with its block: the steps that name an operand's form take its
// keyword in place.
const Byte FormKeywordCount = 70;

// Entry n is found by counting n CRs from the start.
inline constexpr Byte formKeywords[] =
    "R8\rR16\rR32\rSREG\rCR0CR4\rDR0DR7\rTR0TR7\rSTX\rMM0MM7\rMMX0MMX7\r"
    "AL\rAX\rEAX\rDX\rCL\rST\rST(0)\rDX:AX\rEDX:EAX\r"
    "R81\rR8CL\rR161\rR16CL\rR321\rR32CL\r"
    "BX\rSI\rDI\rBP\rECX\rEDX\rEBX\rESP\rEBP\rESI\rEDI\rEAX*2\r"
    "IMM8\rIMM16\rIMM32\r"
    "M8\rM16\rM32\rM16:16\rM16:32\rM16&16\rM32&32\rM16&32\r"
    "MOFFS8\rMOFFS16\rMOFFS32\rPTR16:16\rPTR16:32\r"
    "REL8\rREL16\rREL32\rREL16/32\r"
    "0\r1\r2\r3\r4\r5\r6\r7\r8\r9\r"
    ":\r[\r*\r";

inline constexpr CrBlockIndex<FormKeywordCount> formKeywordBounds =
    EncIndexCrBlock<FormKeywordCount>(formKeywords);
static_assert(formKeywordBounds.cr[FormKeywordCount - 1] + 2 == sizeof formKeywords,
              "the block holds exactly FormKeywordCount keywords");

inline CStr EncFormKeyword(Byte form) {
    const CStr block{formKeywords, sizeof(formKeywords) - 1};  // without the literal's NUL
    if (form >= FormKeywordCount) return StrFrom(block, block.size);
    const Word start = formKeywordBounds.start[form];
    return CStr{block.at + start, static_cast<Word>(formKeywordBounds.cr[form] - start + 1)};
}

// The scan ranges of the lookup: names beginning with F are searched in
// records 1013 to 1197, every other name from its start record to 1032.
const Word FormFloatScanFirst = 1013;
const Word FormScanLast = 1032;

// Looks formName up (reading the first four characters of Operand1) and
// sets FPFLAG for a mnemonic beginning with F. Found: 1 with the first
// record of that name in the scan range, its encoding and regDigit; not
// found: 0 with encoding 0 and regDigit EncNone.
void EncLookupForm(Word& found, Dword& encoding, Word& regDigit);
