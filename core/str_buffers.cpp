// The shared work buffers and the separator-set test.
#include "core/cr_fill.h"
#include "core/str.h"

Byte lineBuffer[StrWorkSize] = {CR_FILL_250, CR_FILL_5};
Byte resultBuffer[StrWorkSize] = {CR_FILL_250, CR_FILL_5};

Word StrIsInSet(CStr set, Byte b) {
    for (Word i = 0; i < set.size; i++)
        if (set.at[i] == b) return 1;
    return 0;
}
