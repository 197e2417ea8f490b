// Arbitrary bytes as one source line through the encoder and the emitter
// dispatch, the way the runner takes a corpus line. Besides what the
// sanitizers catch, the dispatch must change no field of the state but the
// output buffer, Mnemonic and OpTableIndex.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "encoder/encoder.h"
#include "encoder/state.h"

namespace {

const std::size_t MaxLine = SourceLineSize - 1;  // room for the CR

struct Range {
    std::size_t from, to;
};

// The parts of the record that EncDispatchEmitter may write.
const Range dispatchWrites[] = {
    {offsetof(EncoderState, outputBuffer), offsetof(EncoderState, outputBuffer) + sizeof(EncoderState::outputBuffer)},
    {offsetof(EncoderState, Mnemonic), offsetof(EncoderState, Mnemonic) + sizeof(Dword)},
    {offsetof(EncoderState, OpTableIndex), offsetof(EncoderState, OpTableIndex) + sizeof(Word)},
};

bool DispatchWrites(std::size_t offset) {
    for (const Range& r : dispatchWrites)
        if (offset >= r.from && offset < r.to) return true;
    return false;
}

void CheckOnlyDispatchFieldsChanged(const EncoderState& before) {
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&encoderState);
    for (std::size_t i = 0; i < sizeof(EncoderState); ++i)
        if (a[i] != b[i] && !DispatchWrites(i)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts from the record as the program loads it, so that a
    // finding replays from its input alone.
    std::memset(&encoderState, 0, sizeof encoderState);
    const std::size_t n = std::min(size, MaxLine);
    std::memset(sourceLine, CR, SourceLineSize);
    if (n > 0) std::memcpy(sourceLine, data, n);
    sourceLine[n] = CR;

    EncResetState();
    EncClearTokens();
    Word found = 0, regDigit = 0;
    Dword encoding = 0;
    EncEncodeLine(found, encoding, regDigit);
    const EncoderState before = encoderState;
    EncDispatchEmitter(found, encoding, regDigit);
    CheckOnlyDispatchFieldsChanged(before);
    return 0;
}
