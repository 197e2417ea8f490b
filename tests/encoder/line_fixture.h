// Helpers for the encoder's tests: a line through EncEncodeLine (and the
// emitter dispatch) as the runner takes it, and the texts of the state and
// of the form records as strings.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "encoder/encoder.h"
#include "encoder/forms.h"
#include "encoder/state.h"
#include "encoder/steps.h"

namespace enc_test {

// A field of the packed state by value: gtest binds references, which a
// packed field must not have.
template <class T>
T Val(T v) {
    return v;
}

// The bytes before the first CR (or the whole buffer when it holds none).
inline std::string CrText(const Byte* at, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size && at[i] != CR; ++i) out += static_cast<char>(at[i]);
    return out;
}

inline std::string SlotText(Word slot) { return CrText(EncSlot(slot).at, EncSlotSize); }
inline std::string TokenText(Word t) { return SlotText(EncSlotOfToken(t)); }
inline std::string FormNameText() { return CrText(encoderState.formName, sizeof encoderState.formName); }

// A form record's name without its blank padding.
inline std::string RecordName(const FormRecord& record) {
    std::string name(reinterpret_cast<const char*>(record.name), FormNameBytes);
    return name.substr(0, name.find(' '));
}

// The instruction as the runner shows it: index 15 down to 0, leading zero
// bytes skipped, bytes separated by blanks.
inline std::string ShownBytes() {
    std::string out;
    int i = 15;
    while (i >= 0 && encoderState.outputBuffer[i] == 0) --i;
    for (; i >= 0; --i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", encoderState.outputBuffer[i]);
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

// Puts a line with its CR into sourceLine, cut to 127 characters.
inline void LoadLine(const char* line) {
    std::memset(sourceLine, CR, SourceLineSize);
    std::memcpy(sourceLine, line, std::min<std::size_t>(std::strlen(line), SourceLineSize - 1));
}

struct Encoded {
    Word found = 0;
    Dword encoding = 0;
    Word regDigit = 0;
};

// Reset, clear the tokens, load the line and encode it (no emitter).
inline Encoded EncodeLine(const char* line) {
    EncResetState();
    EncClearTokens();
    LoadLine(line);
    Encoded e;
    EncEncodeLine(e.found, e.encoding, e.regDigit);
    return e;
}

// The same, then the emitter dispatch, as the runner takes a line.
inline void EncodeAndEmit(const char* line) {
    const Encoded e = EncodeLine(line);
    EncDispatchEmitter(e.found, e.encoding, e.regDigit);
}

// A fresh state with one operand text in operandText, ready for one
// classification step of token t; formName starts empty.
inline void PrepareOperand(const char* text, Word t, Word tokenCount) {
    EncResetState();
    EncClearTokens();
    encoderState.formName[0] = CR;
    encoderState.tokenCount = tokenCount;
    Str operand = EncOperandText();
    for (std::size_t i = 0; text[i] != 0 && i + 1 < EncSlotSize; ++i) operand.at[i] = static_cast<Byte>(text[i]);
    Str slot = EncTokenSlot(t);
    std::memcpy(slot.at, operand.at, EncSlotSize);
}

}  // namespace enc_test
