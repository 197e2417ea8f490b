// The encoder's entry points for the runner: encode the source line, then
// run the one emitter its form calls for.
#pragma once

#include "core/types.h"
#include "encoder/state.h"

// Encodes sourceLine (after EncResetState and EncClearTokens). Ends with the
// lookup's pair: found (1/0), the form's encoding value and its reg-field
// value; an ENTER line gives found 1 with (C8h, 3), its bytes already written.
void EncEncodeLine(Word& found, Dword& encoding, Word& regDigit);

// Stores the pair in Mnemonic and OpTableIndex and runs one emitter.
void EncDispatchEmitter(Word found, Dword encoding, Word regDigit);

// The ModRM and SIB table, 768 bytes, read by the memory analysis and by the
// runner's dump.
const Word ModrmTableSize = 768;
extern const Byte modrmTable[ModrmTableSize];
