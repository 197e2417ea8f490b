// Initialisers of CR runs, so that the CR-filled buffers of the data area
// are filled at compile time, before anything runs.
#pragma once

#define CR_FILL_5 CR, CR, CR, CR, CR
#define CR_FILL_25 CR_FILL_5, CR_FILL_5, CR_FILL_5, CR_FILL_5, CR_FILL_5
#define CR_FILL_125 CR_FILL_25, CR_FILL_25, CR_FILL_25, CR_FILL_25, CR_FILL_25
#define CR_FILL_250 CR_FILL_125, CR_FILL_125
