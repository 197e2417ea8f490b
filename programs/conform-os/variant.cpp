// The build variant of conform-os: the corpus O to S.
#include "corpus_conform_os.h"
#include "programs/captions.h"
#include "programs/variants.h"

// Plain constant data that the runner gets through a pointer; apart from the name and the corpus
// it holds the same values as conform-stx and conform-vx, with the short captions and 85 blanks.
const BuildVariant conformOsVariant = {
    .name = "conform-os",
    .captionProduced = captionZek,
    .captionReference = captionCodeview,
    .blankLineLength = 85,
    .fillCrCount = 250,
    .blockTableSegPreset = 0,
    .blockTableEndPreset = 0,
    .editFieldRecordSize = 300,
    .editFieldTextSize = 64,
    .dirBoxFieldCapacity = 30,
    .corpusSource = corpusSourceConformOs,
    .corpusSourceSize = CorpusSourceConformOsSize,
    .corpusExpected = corpusExpectedConformOs,
    .corpusExpectedSize = CorpusExpectedConformOsSize,
};
