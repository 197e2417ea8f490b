// The build variant of conform-bn: the corpus B to N. Its data names the block
// table's segment and search limit.
#include "corpus_conform_bn.h"
#include "programs/captions.h"
#include "programs/variants.h"

const BuildVariant conformBnVariant = {
    .name = "conform-bn",
    .captionProduced = captionTorvanestZek,
    .captionReference = captionMicrosoftCodeview,
    .blankLineLength = 30,
    .fillCrCount = 250,
    .blockTableSegPreset = 0x3000,
    .blockTableEndPreset = 0x1000,
    .editFieldRecordSize = 300,
    .editFieldTextSize = 64,
    .dirBoxFieldCapacity = 30,
    .corpusSource = corpusSourceConformBn,
    .corpusSourceSize = CorpusSourceConformBnSize,
    .corpusExpected = corpusExpectedConformBn,
    .corpusExpectedSize = CorpusExpectedConformBnSize,
};
