// The emitter dispatch: one emitter per line, chosen by the kind of line.
#include "encoder/emit.h"
#include "encoder/encoder.h"
#include "encoder/state.h"

static constexpr Dword encPortOpcodes[] = {0xE4, 0xE5, 0xE6, 0xE7, 0xEC, 0xED, 0xEE, 0xEF};
static constexpr EncOpcodeByteSet portOpcodes = EncOpcodeBytes(encPortOpcodes, 0);
static_assert(EncOpcodesDifferOnlyIn(encPortOpcodes, 0, 0), "each is one byte");

static Word EncIsPortOpcode(Dword e) { return EncInOpcodeBytes(e, portOpcodes, 0, 0); }

static void EncEmitByOperandCount() {
    if (encoderState.tokenCount == 1) EncEmitNoOperand();
    else if (encoderState.tokenCount == 2) EncEmitOneOperand();
    else EncEmitRegForms();
}

void EncDispatchEmitter(Word found, Dword encoding, Word regDigit) {
    if (found == 0) {
        encoderState.Mnemonic = 0;
        encoderState.OpTableIndex = EncNone;
        return;
    }
    encoderState.Mnemonic = encoding;
    encoderState.OpTableIndex = regDigit;
    const Dword e = encoding;
    if (e == 0xC8) return;  // ENTER wrote its bytes itself
    if (EncIsPortOpcode(e) == 1) EncEmitInOut();
    // FP rows are not opcode bytes plus ModRM: they need their own emitter,
    // for memory operands too.
    else if (encoderState.FPFLAG == 1) EncEmitFloat();
    else if (encoderState.ScaleFactor != 0) EncEmitMemScaled();
    else if (encoderState.Address16Mod != EncNone) EncEmitMem16();
    else if (encoderState.AddressSizePrefix == EncAddressSize32) EncEmitMem32();
    else EncEmitByOperandCount();
}
