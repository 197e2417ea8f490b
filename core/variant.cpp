/*
 * Starts on a built-in default record; installing another swaps the pointer, then applies its
 * memory presets.
 */
#include "core/variant.h"

#include "core/mem.h"

namespace {

const Byte defaultCaptionProduced[] = "OPCODE BY ZEK\r";
const Byte defaultCaptionReference[] = "OPCODE BY CODEVIEW\r";
const Byte emptyCorpus[] = {0};

const BuildVariant defaultVariant = {
    "default",
    defaultCaptionProduced,
    defaultCaptionReference,
    85,
    250,
    0,
    0,
    300,
    64,
    30,
    emptyCorpus,
    sizeof emptyCorpus,
    emptyCorpus,
    sizeof emptyCorpus,
};

}  // namespace

const BuildVariant* buildVariant = &defaultVariant;

// Keeps the pointer, not a copy, so the record must outlive its use.
void VariantInstall(const BuildVariant* variant) {
    buildVariant = variant;
    MemApplyVariant();
}
