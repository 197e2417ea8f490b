// The line in sourceLine (with its CR) through the encoder as the runner
// takes it: state reset, tokens cleared, encoded, the emitter dispatched.
// Shared by the benchmark programs and tools/encdiff.
#pragma once

#include "encoder/encoder.h"
#include "encoder/state.h"

struct LoadedLineResult {
    Word found = 0;
    Dword encoding = 0;
    Word regDigit = 0;
};

inline LoadedLineResult EncodeLoadedLine() {
    EncResetState();
    EncClearTokens();
    LoadedLineResult r;
    EncEncodeLine(r.found, r.encoding, r.regDigit);
    EncDispatchEmitter(r.found, r.encoding, r.regDigit);
    return r;
}
