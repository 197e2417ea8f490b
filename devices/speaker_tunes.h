// The PC speaker through timer channel 2 and the speaker gate: tones, sweeps
// and tunes in a byte-coded language of tempo, notes and rests. Every length
// is counted in delay units of a busy loop.
#pragma once

#include "core/types.h"

extern const Word noteFrequencies[12];  // C to B of octave 8, in Hz
extern Word beatUnits;                  // delay units of one beat while a tune plays
extern Word spanFrom;                   // interpolation span; a note's sounding units
extern Word spanTo;                     // a note's silent units

const Word SpkDelayLoops = 0x104;  // loop iterations of one delay unit

// The tune commands; any other byte ends a tune too.
const Byte SpkTempo = 'T';  // t: beat units := 60000 div t
const Byte SpkNote = 'N';   // k, l, a: note k for l 128ths of a beat, sounding a 256ths of it
const Byte SpkRest = 'R';   // l: rest l 128ths of a beat
const Byte SpkEnd = 'X';

void SpkSetMode();
void SpkSetDivisor(Word divisor);
void SpkOn();
void SpkOff();
void SpkDelay(Word units);
Word SpkHzToDivisor(Word hz);
void SpkBeep(Word hz, Word units);
Word SpkInterpolate(Word fraction);
Word SpkNoteDivisor(Byte note);
void SpkSweep(Word fromHz, Word toHz, Word loops);
void SpkPlayTune(CStr tune);  // the tune's bytes; it ends at its end command or its size
