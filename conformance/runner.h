// The conformance runner: the program entry, the walk through the embedded
// corpus, the result rows and state dump, the verdict and the key waits.
#pragma once

#include "core/types.h"

// Runner state, kept for the whole run.
extern Word lineStart;  // offset in corpusSource of the current line
extern Dword linesRun;  // lines run so far; the current line's number once its dump is shown

const Dword ConfLineCap = 10000;  // the most lines one run takes

// The label texts of the state dump, each followed by CR, LF and '$'.
const Word DumpLabelBlockSize = 685;
const Word DumpLabelCount = 34;
const Word DumpLabelBlankLine = 33;  // 98 blanks: clears the line-number row
extern const Byte (&dumpLabelBlock)[DumpLabelBlockSize];
extern const Word (&dumpLabelOffsets)[DumpLabelCount];

// An embedded block as a bounded string; lineStart and the item walk are
// 16-bit, so a block counts at most 64 KB less one byte.
inline CStr ConfBlock(const Byte* at, Dword size) {
    return CStr{at, static_cast<Word>(size < 0xFFFF ? size : 0xFFFF)};
}

// Start-up, walk and end of run.
void ConfMain();
void ConfFetchLine();
void ConfNextLine();
Word ConfCorpusEnded();

// Result rows and state dump.
Word ConfPrintNumber(Dword value, Word radix, Byte attribute, Word offset);
void ConfShowSource();
void ConfShowEncoding();
void ConfRecomputeModRm();
void ConfDumpState();

// Reference row, comparison, verdict and line number.
Word ConfShowReference();
Word ConfCompareRows();
void ConfShowVerdict(Word match);
void ConfShowLineNumber();

// Key waits.
void ConfWaitKey();
void ConfWaitEsc();
