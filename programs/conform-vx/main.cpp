// conform-vx: runs its corpus through the encoder on the simulated PC.
#include "conformance/runner.h"
#include "pc/host.h"
#include "programs/variants.h"

int main() {
    buildVariant = &conformVxVariant;
    return pc::hostMain(ConfMain);
}
