// The build variant of conform-a: the corpus AAA to ARPL. It is built from the
// earlier state of the code base: larger edit-field records, longer CR fill.
#include "corpus_conform_a.h"
#include "programs/captions.h"
#include "programs/variants.h"

const BuildVariant conformAVariant = {
    .name = "conform-a",
    .captionProduced = captionTorvanestZek,
    .captionReference = captionMicrosoftCodeview,
    .blankLineLength = 30,
    .fillCrCount = 255,
    .blockTableSegPreset = 0,
    .blockTableEndPreset = 0,
    .editFieldRecordSize = 524,
    .editFieldTextSize = 288,
    .dirBoxFieldCapacity = 255,
    .corpusSource = corpusSourceConformA,
    .corpusSourceSize = CorpusSourceConformASize,
    .corpusExpected = corpusExpectedConformA,
    .corpusExpectedSize = CorpusExpectedConformASize,
};
