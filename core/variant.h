// The build variant: the one record in which the five programs differ. Each
// program defines its own under programs/ and installs it before it starts;
// the shared code reads it through `buildVariant`.
#pragma once

#include "core/types.h"

struct BuildVariant {
    const char* name;             // "conform-stx", ...

    // Result rows of the conformance screen.
    const Byte* captionProduced;  // CR-terminated, row 1
    const Byte* captionReference; // CR-terminated, row 2
    Word blankLineLength;         // 85 or 30 blanks clear each result row

    // Core library.
    Word fillCrCount;             // bytes StrFillCr fills: 250, or 255 in conform-a
    Word blockTableSegPreset;     // 3000h in conform-bn, else 0
    Dword blockTableEndPreset;    // 1000h in conform-bn, else 0

    // Edit-field records (conform-a keeps the earlier, larger layout).
    Word editFieldRecordSize;     // 300, or 524 in conform-a
    Word editFieldTextSize;       // 64, or 288 in conform-a

    // Directory box.
    Word dirBoxFieldCapacity;     // capacity of its name field and lines: 30, or 255 in conform-a

    // The embedded corpus.
    const Byte* corpusSource;     // lines ended by CR LF, then NUL padding
    Dword corpusSourceSize;
    const Byte* corpusExpected;   // items ended by NUL, then NUL padding
    Dword corpusExpectedSize;
};

// The variant of the running program; points at a default until a program
// (or a test) installs its own.
extern const BuildVariant* buildVariant;

// Installs a program's variant: makes it current and loads the data presets
// it names (the block table's segment and search limit).
void VariantInstall(const BuildVariant* variant);
