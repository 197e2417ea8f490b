// The build variant of conform-vx: the corpus VERR to XOR.
#include "corpus_conform_vx.h"
#include "programs/captions.h"
#include "programs/variants.h"

// Plain constant data whose fields are named in the order the struct declares them, as C++
// requires of designated initializers; a new field has to be inserted at its declared place, not
// appended.
const BuildVariant conformVxVariant = {
    .name = "conform-vx",
    .captionProduced = captionZek,
    .captionReference = captionCodeview,
    .blankLineLength = 85,
    .fillCrCount = 250,
    .blockTableSegPreset = 0,
    .blockTableEndPreset = 0,
    .editFieldRecordSize = 300,
    .editFieldTextSize = 64,
    .dirBoxFieldCapacity = 30,
    .corpusSource = corpusSourceConformVx,
    .corpusSourceSize = CorpusSourceConformVxSize,
    .corpusExpected = corpusExpectedConformVx,
    .corpusExpectedSize = CorpusExpectedConformVxSize,
};
