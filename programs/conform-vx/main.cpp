// conform-vx: runs its corpus through the encoder on the simulated PC.
#include "conformance/runner.h"
#include "pc/host.h"
#include "programs/variants.h"

int main() {
    VariantInstall(&conformVxVariant);
    return pc::hostMain(ConfMain);
}
