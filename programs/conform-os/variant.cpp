// The build variant of conform-os: the corpus O to S.
#include "corpus_conform_os.h"
#include "programs/variants.h"

namespace {

const Byte captionProduced[] = "OPCODE BY ZEK\r";
const Byte captionReference[] = "OPCODE BY CODEVIEW\r";

}  // namespace

const BuildVariant conformOsVariant = {
    .name = "conform-os",
    .captionProduced = captionProduced,
    .captionReference = captionReference,
    .blankLineLength = 85,
    .fillCrCount = 250,
    .blockTableSegPreset = 0,
    .blockTableEndPreset = 0,
    .editFieldRecordSize = 300,
    .editFieldTextSize = 64,
    .corpusSource = corpusSourceConformOs,
    .corpusSourceSize = CorpusSourceConformOsSize,
    .corpusExpected = corpusExpectedConformOs,
    .corpusExpectedSize = CorpusExpectedConformOsSize,
};
