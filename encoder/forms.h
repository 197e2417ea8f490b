// The instruction-form table, the operand-form keywords, and the lookup of a
// form name.
#pragma once

#include "core/types.h"

#pragma pack(push, 1)
struct FormRecord {
    Byte name[25];   // upper case, blank-padded
    Byte cr;         // 0Dh
    Word regDigit;   // reg-field digit 0-7, or EncNone
    Dword encoding;  // the opcode bytes, first byte most significant
};
#pragma pack(pop)
static_assert(sizeof(FormRecord) == 32);

const Word FormTableSize = 1198;
extern const FormRecord formTable[FormTableSize];

// The 70 operand-form keywords, CR-terminated, one after the other; entry n
// is the keyword of OperandForm n.
const Byte FormKeywordCount = 70;
CStr EncFormKeyword(Byte form);

// Looks formName up (reading the first four characters of Operand1).
void EncLookupForm(Word& found, Dword& encoding, Word& regDigit);
