// The encoder state record, the source line, and their resets.
#include <cstring>

#include "encoder/state.h"

EncoderState encoderState;

Byte sourceLine[SourceLineSize];

// The source line starts out empty, as the runner's buffer is CR-filled at load.
[[maybe_unused]] static const bool sourceLineFilled = (std::memset(sourceLine, CR, SourceLineSize), true);

void EncResetState() {
    EncoderState& st = encoderState;
    std::memset(st.outputBuffer, 0, sizeof st.outputBuffer);
    // Only operands 1 and 2 are read after the line; the other entries are
    // always written before they are read.
    for (Word t = 2; t <= 3; ++t) {
        st.operandReg[t] = EncNone;
        st.operandForm[t] = EncNone;
        st.operandSize[t] = 0;
    }
    st.Op32Index1 = EncNone;
    st.Op32Index2 = EncNone;
    st.Address16Mod = EncNone;
    st.InstructionPrefix = 0;
    st.AddressSizePrefix = 0;
    st.OperandSizePrefix = 0;
    st.SegmentOverridePrefix = 0;
    st.Mnemonic = 0;
    st.ModRegRM = 0;
    st.SIB = 0;
    st.Displacement = 0;
    st.Immediate = 0;
    st.AddressTableIndex = 0;
    st.ScaleIndex = 0;
    st.ScaleFactor = 0;
    st.SPFACTOR = 0;
    st.BPFLAG = 0;
    st.FPFLAG = 0;
    st.MEM1SIZEFLAG = 0;
    st.MEM2SIZEFLAG = 0;
    st.IMMEDIATEFLAG = 0;
    st.OFFSETFLAG = 0;
}

// Slot by slot: a fill of one slot's constant size is a few vector stores,
// where one fill of the whole area is a string instruction that is slow to
// start.
void EncClearTokens() {
    for (Word slot = 0; slot < EncSlotCount; ++slot)
        std::memset(encoderState.tokenArea + slot * EncSlotSize, CR, EncSlotSize);
}

void EncClearSlot(Str slot) { std::memset(slot.at, CR, slot.size); }
