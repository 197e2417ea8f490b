// PC speaker and tune player.
#include "devices/speaker_tunes.h"

#include "pc/pc.h"

const Word noteFrequencies[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

Word beatUnits = 2000;
Word spanFrom = 0;
Word spanTo = 0;

namespace {

const Word SpkCounterPort = 0x42;
const Word SpkControlPort = 0x43;
const Word SpkGatePort = 0x61;
const Byte SpkGateBits = 0x03;     // timer 2 gate, speaker data
const Byte SpkChannel2Mode3 = 0xB6;  // channel 2, low then high byte, square wave, binary

const Dword SpkTimerHz = 1193182;
const Word SpkLowestHz = 19;  // the lowest whose divisor fits 16 bits
const Byte SpkLowestNote = 2;   // the notes whose divisors fit 16 bits
const Byte SpkHighestNote = 107;
const Word SpkStartBeatUnits = 2000;

// Loop iterations counted towards the next delay unit.
Word spkLoopCount = 0;

// A counted busy loop; every SpkDelayLoops iterations are one delay unit,
// which the PC is told of so that its virtual time moves on.
void SpkSpin(Word iterations) {
    volatile Word spin = 0;
    for (Word i = 0; i < iterations; ++i) {
        spin = static_cast<Word>(spin + 1);
        if (++spkLoopCount == SpkDelayLoops) {
            spkLoopCount = 0;
            pc::delayUnit();
        }
    }
}

// l 128ths of a beat in delay units: (l x 256 x 2 x beatUnits) div 65536.
Word SpkLengthUnits(Byte length) {
    return static_cast<Word>((Dword{length} * 256 * Word(2 * beatUnits)) >> 16);
}

// The bytes left from offset at; a command runs only when its operands are there.
Word SpkHasBytes(CStr tune, Word at, Word count) {
    return at < tune.size && tune.size - at >= count;
}

void SpkPlayNote(Byte note, Byte length, Byte share) {
    const Word units = SpkLengthUnits(length);
    spanFrom = static_cast<Word>((Dword{share} * 256 * units) >> 16);
    spanTo = static_cast<Word>(units - spanFrom);
    // A note with no sounding units is a rest of its whole length.
    if (spanFrom != 0) {
        SpkSetDivisor(SpkNoteDivisor(note));
        SpkOn();
        SpkDelay(spanFrom);
        SpkOff();
    }
    SpkDelay(spanTo);
}

}  // namespace

void SpkSetMode() {
    pc::out8(SpkControlPort, SpkChannel2Mode3);
}

void SpkSetDivisor(Word divisor) {
    pc::out8(SpkCounterPort, static_cast<Byte>(divisor));
    pc::out8(SpkCounterPort, static_cast<Byte>(divisor >> 8));
}

void SpkOn() {
    pc::out8(SpkGatePort, static_cast<Byte>(pc::in8(SpkGatePort) | SpkGateBits));
}

void SpkOff() {
    pc::out8(SpkGatePort, static_cast<Byte>(pc::in8(SpkGatePort) & ~SpkGateBits));
}

// A delay of 0 units waits nothing.
void SpkDelay(Word units) {
    for (Word unit = 0; unit < units; ++unit) SpkSpin(SpkDelayLoops);
}

// Below 19 Hz (0 included) the divisor would not fit 16 bits: such
// frequencies give the divisor of 19 Hz.
Word SpkHzToDivisor(Word hz) {
    if (hz < SpkLowestHz) hz = SpkLowestHz;
    return static_cast<Word>(SpkTimerHz / hz);
}

// 0 Hz is silence for the given units; 0 units sound nothing.
void SpkBeep(Word hz, Word units) {
    if (hz == 0 || units == 0) {
        SpkDelay(units);
        return;
    }
    SpkSetMode();
    SpkSetDivisor(SpkHzToDivisor(hz));
    SpkOn();
    SpkDelay(units);
    SpkOff();
}

// Between the two span values in either order: a span that falls is
// interpolated downwards rather than wrapped.
Word SpkInterpolate(Word fraction) {
    if (spanTo >= spanFrom) return static_cast<Word>(spanFrom + ((Dword{Word(spanTo - spanFrom)} * fraction) >> 16));
    return static_cast<Word>(spanFrom - ((Dword{Word(spanFrom - spanTo)} * fraction) >> 16));
}

// Octave 8 uses the table's divisor; each lower octave doubles it. Notes
// outside 2 to 107 are brought to the nearer of the two.
Word SpkNoteDivisor(Byte note) {
    if (note < SpkLowestNote) note = SpkLowestNote;
    if (note > SpkHighestNote) note = SpkHighestNote;
    const Byte octave = static_cast<Byte>(note / 12);
    const Byte index = static_cast<Byte>(note % 12);
    return static_cast<Word>(SpkHzToDivisor(noteFrequencies[index]) << (8 - octave));
}

// Every frequency from fromHz to toHz in 1-Hz steps, loops iterations each.
// The direction is taken from the unsigned values, so a sweep always ends.
void SpkSweep(Word fromHz, Word toHz, Word loops) {
    spanFrom = fromHz;
    spanTo = toHz;
    SpkSetMode();
    SpkOn();
    const Word step = fromHz > toHz ? 0xFFFF : 1;
    Word current = fromHz;
    for (;;) {
        SpkSetDivisor(SpkHzToDivisor(current));
        SpkSpin(loops);
        if (current == spanTo) break;
        current = static_cast<Word>(current + step);
    }
    SpkOff();
}

// Tempos 0 and 1 are refused (2 x beat units would not fit 16 bits): the
// tempo stays as it was.
void SpkPlayTune(CStr tune) {
    beatUnits = SpkStartBeatUnits;
    SpkSetMode();
    Word at = 0;
    for (;;) {
        if (!SpkHasBytes(tune, at, 1)) return;
        const Byte command = tune.at[at];
        if (command == SpkTempo && SpkHasBytes(tune, at, 2)) {
            const Byte tempo = tune.at[at + 1];
            if (tempo >= 2) beatUnits = static_cast<Word>(60000 / tempo);
            at = static_cast<Word>(at + 2);
        } else if (command == SpkNote && SpkHasBytes(tune, at, 4)) {
            SpkPlayNote(tune.at[at + 1], tune.at[at + 2], tune.at[at + 3]);
            at = static_cast<Word>(at + 4);
        } else if (command == SpkRest && SpkHasBytes(tune, at, 2)) {
            SpkDelay(SpkLengthUnits(tune.at[at + 1]));
            at = static_cast<Word>(at + 2);
        } else {
            return;  // the end command, any other byte, or a command cut short
        }
    }
}
