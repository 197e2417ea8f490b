// conform-a: runs its corpus through the encoder on the simulated PC.
#include "conformance/runner.h"
#include "pc/host.h"
#include "programs/variants.h"

int main() {
    VariantInstall(&conformAVariant);
    return pc::hostMain(ConfMain);
}
