// The build variant of conform-stx: the SUB, TEST and XCHG corpus.
#include "corpus_conform_stx.h"
#include "programs/captions.h"
#include "programs/variants.h"

// Plain constant data; the corpus pointers and sizes must come from the same generated header,
// since a block holds NULs inside and its length can't be found by searching for a terminator.
const BuildVariant conformStxVariant = {
    .name = "conform-stx",
    .captionProduced = captionZek,
    .captionReference = captionCodeview,
    .blankLineLength = 85,
    .fillCrCount = 250,
    .blockTableSegPreset = 0,
    .blockTableEndPreset = 0,
    .editFieldRecordSize = 300,
    .editFieldTextSize = 64,
    .dirBoxFieldCapacity = 30,
    .corpusSource = corpusSourceConformStx,
    .corpusSourceSize = CorpusSourceConformStxSize,
    .corpusExpected = corpusExpectedConformStx,
    .corpusExpectedSize = CorpusExpectedConformStxSize,
};
